#include "platform/dir_content.hpp"

#include <fstream>
#include <sstream>

namespace zarvella {

std::optional<std::string> DirContentSource::read(std::string_view path) {
  std::filesystem::path relative(path);
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::ifstream file(folder_ / relative, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace zarvella
