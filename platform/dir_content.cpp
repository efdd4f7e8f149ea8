#include "platform/dir_content.hpp"

#include <fstream>

namespace zarvella {

std::optional<std::string> DirContentSource::read(std::string_view path) {
  std::filesystem::path relative(path);
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::ifstream file(folder_ / relative, std::ios::binary);
  if (!file) return std::nullopt;
  // Read in large blocks: a stream copied through its buffer goes character by character, which
  // in the browser build was a third of the game's start.
  std::string text;
  char block[16384];
  while (file.read(block, sizeof block) || file.gcount() > 0) text.append(block, size_t(file.gcount()));
  return text;
}

}  // namespace zarvella
