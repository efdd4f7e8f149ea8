#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zarvella {

// Every fault of a content folder: its screen layouts, its question bank and its art recipes,
// each naming the file, the line or entry, and the field.
std::vector<std::string> checkContentFolder(const std::filesystem::path& folder);

// One sheet of all 201 car pictures with their numbers and the bank's correct names. Returns
// the faults that kept it from being drawn.
std::vector<std::string> drawContactSheet(const std::filesystem::path& folder,
                                          const std::filesystem::path& out);

}  // namespace zarvella
