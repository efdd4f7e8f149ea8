#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// One thumbnail per recipe in a grid, captioned with the picture number and
// the bank's correct answer for it (answers[picture - 1]).
void write_contact_sheet(const std::vector<CarRecipe>& recipes,
                         const std::vector<std::string>& answers,
                         const std::filesystem::path& png_path);

}  // namespace zarvella::art
