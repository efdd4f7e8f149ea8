/*
 * Makes a randomly named folder under the system's temporary path and deletes it with its contents
 * at the end. The text helpers use binary mode, so line ends pass unchanged.
 */
#include "temp_folder.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace zarvella::sound::testing {

TempFolder::TempFolder() {
  std::random_device device;
  path_ =
      std::filesystem::temp_directory_path() / ("zarvella-sound-test-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form doesn't throw when removal fails; an exception leaving a destructor would
  // end the program.
  std::filesystem::remove_all(path_, ignored);
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zarvella::sound::testing
