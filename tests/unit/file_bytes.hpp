#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zarvella::testing {

// A file's bytes, and writing bytes over a file, for the store's tests.
inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace zarvella::testing
