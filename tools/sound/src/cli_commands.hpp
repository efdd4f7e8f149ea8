/*
 * The commands runCli chooses between: each writes its results to out and its error messages to
 * err, and returns 0 or 1.
 */
#pragma once

#include <filesystem>
#include <ostream>

namespace zarvella::sound {

int renderCommand(const std::filesystem::path& recipes, const std::filesystem::path& folder,
                  std::ostream& out, std::ostream& err);
int lengthsCommand(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
int statsCommand(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace zarvella::sound
