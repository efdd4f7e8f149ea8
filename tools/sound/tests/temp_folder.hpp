/*
 * Ties a folder on disk to the lifetime of one object, and joins file names onto its path with the
 * / operator.
 */
#pragma once

// A fresh folder for one test, removed afterwards.

#include <filesystem>
#include <string>

namespace zarvella::sound::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  // Two copies would share one path, and the first to go would remove the other's folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeText(const std::filesystem::path& file, const std::string& text);
std::string readText(const std::filesystem::path& file);

}  // namespace zarvella::sound::testing
