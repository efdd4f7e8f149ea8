#pragma once

#include <filesystem>
#include <string>

#include "seam/expected.hpp"

namespace zarvella::ui_art {

// The whole of a content file, or a failure naming it.
Expected<std::string> readFileText(const std::filesystem::path& path);

}  // namespace zarvella::ui_art
