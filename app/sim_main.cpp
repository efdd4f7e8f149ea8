// zarvella-sim: the game on a virtual clock, driven by a scenario script, printing a trace of
// everything it does to the outside world.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/content.hpp"
#include "platform/dir_content.hpp"
#include "seam/number_text.hpp"
#include "tools/sim/runner.hpp"

namespace {

// Reads its options, prepares a data folder and the content, then lets a Runner play the script
// from a file or standard input. The trace goes to standard output and messages about failures to
// standard error, so the trace can be compared or piped on its own. Without --data the run gets a
// new temporary folder, removed at the end, so no saved progress carries over between runs. Exit
// code 0 means the script ran through, 1 that the content did not load, and 2 a wrong option or a
// failed script.
constexpr const char* kUsage =
    "usage: zarvella-sim [--data DIR] [--seed N] [--fps N] [--games yes|no] [--ads yes|no]\n"
    "                    [--ad-fill yes|no] [--dpi D] [--width PX] [--content DIR] [--assets DIR]\n"
    "                    [SCRIPT|-]\n";

// Returns the exit code, so that main can report and leave in one statement.
int usage(const std::string& why) {
  std::cerr << "zarvella-sim: " << why << "\n" << kUsage;
  return 2;
}

// Leaves out as it was when the value is neither yes nor no, and returns false for main to report.
bool yesNo(const std::string& value, bool& out) {
  if (value != "yes" && value != "no") return false;
  out = value == "yes";
  return true;
}

// A fresh data folder that goes when the run ends.
struct TemporaryFolder {
  std::filesystem::path path;
  // An empty path means the player's own --data folder is in use, and nothing is removed. The
  // error_code form keeps a failed removal from throwing out of the destructor.
  ~TemporaryFolder() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
};

}  // namespace

int main(int argc, char** argv) {
  zarvella::HeadlessOptions options;
  options.contentFolder = ZARVELLA_CONTENT_DIR;
  std::filesystem::path assets = ZARVELLA_ASSETS_DIR;
  std::string script = "-";
  bool scriptGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    std::string value = hasValue ? argv[i + 1] : "";
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // An argument that does not begin with two dashes is the script, and a lone dash stands for
    // standard input.
    if (option.rfind("--", 0) != 0 || option == "-") {
      if (scriptGiven) return usage("one script at most");
      script = option;
      scriptGiven = true;
      continue;
    }
    if (!hasValue) return usage(option + " needs a value");
    // Steps over the value before the option is known, which works because each option from here
    // on takes exactly one.
    ++i;
    bool ok = true;
    if (option == "--data") {
      options.dataFolder = value;
    } else if (option == "--content") {
      options.contentFolder = value;
    } else if (option == "--assets") {
      assets = value;
    } else if (option == "--seed") {
      // The upper bound has 18 digits and so fits a signed 64-bit number, which keeps the cast
      // below exact.
      auto seed = zarvella::parseWhole(value, 0, 999'999'999'999'999'999);
      ok = seed.has_value();
      if (ok) options.seed = static_cast<uint64_t>(*seed);
    } else if (option == "--fps") {
      auto fps = zarvella::parseWhole(value, 1, 1000);
      ok = fps.has_value();
      if (ok) options.framesPerSecond = static_cast<int>(*fps);
    } else if (option == "--games") {
      ok = yesNo(value, options.gamesSupported);
    } else if (option == "--ads") {
      ok = yesNo(value, options.adsSupported);
    } else if (option == "--ad-fill") {
      ok = yesNo(value, options.adFill);
    } else if (option == "--dpi") {
      auto dpi = zarvella::parseReal(value);
      ok = dpi && *dpi > 0;
      if (ok) options.dotsPerInch = *dpi;
    } else if (option == "--width") {
      auto width = zarvella::parseReal(value);
      ok = width && *width > 0;
      if (ok) options.horizontalResolution = *width;
    } else {
      return usage("unknown option " + option);
    }
    if (!ok) return usage("bad value for " + option + ": " + value);
  }

  // The rendered sounds' lengths tell when a playback ends, as a real player would.
  options.soundLengthsMs = zarvella::readSoundLengths(assets / "lengths.txt");

  // Declared ahead of the runner, so it is destroyed after it: the folder goes only once the
  // runner is finished with it, on the early returns too.
  TemporaryFolder temporary;
  if (options.dataFolder.empty()) {
    // mkdtemp replaces the six X's in place, so pattern holds the name of the real folder
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvella-sim-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return usage("cannot make a temporary data folder");
    temporary.path = pattern;
    options.dataFolder = pattern;
  }

  std::ifstream file;
  std::istream* input = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) return usage("cannot read the script " + script);
    input = &file;
  }

  zarvella::DirContentSource source(options.contentFolder);
  zarvella::Expected<zarvella::GameContent> content = zarvella::loadContent(source);
  if (!content) {
    std::cerr << "zarvella-sim: " << content.error() << "\n";
    return 1;
  }
  zarvella::sim::Runner runner(options, std::move(*content), std::cout);
  if (std::optional<zarvella::Failure> failure = runner.run(*input)) {
    std::cerr << "zarvella-sim: " << (script == "-" ? "standard input" : script) << ": "
              << failure->message << "\n";
    return 2;
  }
  return 0;
}
