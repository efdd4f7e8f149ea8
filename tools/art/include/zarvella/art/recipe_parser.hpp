#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/art/recipe.hpp"
#include "zarvella/recipe/fields.hpp"

namespace zarvella::art {

// Thrown for a broken recipe file; the message names the file, the entry
// (or JSON line) and the field so a publisher can go straight to it.
using RecipeError = recipe::RecipeError;

// One file: a JSON array of cars whose pictures are numbered on from first_picture.
// file_label is only used in messages, e.g. "cars-001-040.json".
std::vector<CarRecipe> parse_recipes(std::string_view json_text, std::string_view file_label,
                                     int first_picture = 1);

// A recipe file, or a folder of them read in the order of their names, whose cars together are
// numbered 1, 2, 3, ...
std::vector<CarRecipe> load_recipes(const std::filesystem::path& path);

}  // namespace zarvella::art
