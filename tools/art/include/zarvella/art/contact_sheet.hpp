#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "zarvella/art/lookalike.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// One thumbnail per recipe in a grid, captioned with the picture number and the bank's correct
// answer for it (answers[picture - 1]); the flagged pictures get a red frame and a mark.
void write_contact_sheet(const std::vector<CarRecipe>& recipes,
                         const std::vector<std::string>& answers, const std::vector<int>& flagged,
                         const std::filesystem::path& png_path);

// The given pairs side by side with their outlines laid over each other and their likeness.
void write_lookalike_sheet(const std::vector<CarRecipe>& recipes,
                           const std::vector<std::string>& answers,
                           const std::vector<LookalikePair>& pairs, double limit,
                           const std::filesystem::path& png_path);

}  // namespace zarvella::art
