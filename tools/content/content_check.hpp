#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zarvella {

// Every fault of a content folder: its screen layouts, its question bank and its art recipes,
// each naming the file, the line or entry, and the field; and any two pictures of different
// cars whose outlines are nearly the same.
std::vector<std::string> checkContentFolder(const std::filesystem::path& folder);

// One sheet of all 201 car pictures with their numbers and the bank's correct names, the
// lookalikes marked. Returns the faults that kept it from being drawn.
std::vector<std::string> drawContactSheet(const std::filesystem::path& folder,
                                          const std::filesystem::path& out);

// A sheet of the most alike pairs of car outlines with their measure; the lines list them.
struct LookalikeReport {
  std::vector<std::string> faults;
  std::vector<std::string> lines;
};
LookalikeReport drawLookalikeSheet(const std::filesystem::path& folder,
                                   const std::filesystem::path& out, int pairs);

}  // namespace zarvella
