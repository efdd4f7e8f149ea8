// zarvella-content: checks a content folder, and draws the contact sheet of its car pictures.

#include <iostream>
#include <string>

#include "tools/content/content_check.hpp"
#include "tools/content/picture_check.hpp"

namespace {

// Runs one of four checks or drawings on a content folder, chosen by the first argument. Each of
// these commands takes its folder from the last argument or, when that is left out, from the one
// fixed at build time, and gets back a list of faults from the content tools. An empty list gives
// exit code 0, any fault gives 1, and arguments that fit no command give 2.
constexpr const char* kUsage =
    "usage: zarvella-content check [CONTENT_DIR]\n"
    "       zarvella-content sheet OUT.png [CONTENT_DIR]\n"
    "       zarvella-content lookalikes OUT.png [CONTENT_DIR]\n"
    "       zarvella-content pictures ASSETS_DIR [CONTENT_DIR]\n"
    "check: the layouts, the question bank and the car recipes, and that no two different cars\n"
    "have nearly the same outline. sheet: every car picture, lookalikes marked. lookalikes: the\n"
    "ten most alike pairs of outlines, drawn and listed. pictures: every picture the layouts name\n"
    "is in ASSETS_DIR, and those that show nothing are named blank= (so they take no tap).\n";

// Prints the faults one to a line and turns the list into the exit code, so the four commands end
// alike.
int report(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) std::cerr << fault << "\n";
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "check" && argc <= 3) {
    std::string folder = argc == 3 ? argv[2] : ZARVELLA_CONTENT_DIR;
    std::vector<std::string> faults = zarvella::checkContentFolder(folder);
    if (faults.empty()) std::cout << folder << ": the content is sound\n";
    // The count goes out before report lists the faults, so it heads the list on standard error.
    if (!faults.empty()) std::cerr << faults.size() << " faults in " << folder << ":\n";
    return report(faults);
  }
  if (command == "sheet" && (argc == 3 || argc == 4)) {
    std::string folder = argc == 4 ? argv[3] : ZARVELLA_CONTENT_DIR;
    int result = report(zarvella::drawContactSheet(folder, argv[2]));
    if (result == 0) std::cout << "wrote " << argv[2] << "\n";
    return result;
  }
  if (command == "lookalikes" && (argc == 3 || argc == 4)) {
    std::string folder = argc == 4 ? argv[3] : ZARVELLA_CONTENT_DIR;
    // The 10 has to agree with the ten pairs that the usage text promises.
    zarvella::LookalikeReport sheet = zarvella::drawLookalikeSheet(folder, argv[2], 10);
    for (const std::string& line : sheet.lines) std::cout << line << "\n";
    int result = report(sheet.faults);
    if (result == 0) std::cout << "wrote " << argv[2] << "\n";
    return result;
  }
  if (command == "pictures" && (argc == 3 || argc == 4)) {
    std::string folder = argc == 4 ? argv[3] : ZARVELLA_CONTENT_DIR;
    std::vector<std::string> faults = zarvella::checkPictures(folder, argv[2]);
    if (faults.empty()) std::cout << argv[2] << ": every picture the layouts name is sound\n";
    if (!faults.empty()) std::cerr << faults.size() << " faults in " << argv[2] << ":\n";
    return report(faults);
  }
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  // A known command with the wrong number of arguments also ends here, such as sheet without
  // OUT.png.
  std::cerr << kUsage;
  return 2;
}
