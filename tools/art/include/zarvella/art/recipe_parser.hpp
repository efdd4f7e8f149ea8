#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/art/recipe.hpp"
#include "zarvella/recipe/fields.hpp"

namespace zarvella::art {

// Thrown for a broken recipe file; the message names the file, the entry
// (or JSON line) and the field so a publisher can go straight to it.
using RecipeError = recipe::RecipeError;

// file_label is only used in messages, e.g. "cars.json".
std::vector<CarRecipe> parse_recipes(std::string_view json_text, std::string_view file_label);
std::vector<CarRecipe> load_recipes(const std::filesystem::path& path);

}  // namespace zarvella::art
