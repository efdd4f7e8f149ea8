/*
 * Reads a whole file into a string, byte for byte, with the path in each failure text.
 */
#include "file_text.hpp"

#include <fstream>
#include <sstream>

namespace zarvella::ui_art {

Expected<std::string> readFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure{path.string() + ": cannot be read"};
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it gives an empty string.
  text << in.rdbuf();
  if (in.bad()) return Failure{path.string() + ": reading failed"};
  return text.str();
}

}  // namespace zarvella::ui_art
