#pragma once

#include <filesystem>

#include "seam/platform.hpp"

namespace zarvella {

// The content folder on disk. Only plain relative paths inside it are read.
class DirContentSource final : public ContentSource {
 public:
  explicit DirContentSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::string> read(std::string_view path) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace zarvella
