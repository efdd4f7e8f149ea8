#pragma once

// Reads the publisher's sound recipes. Every fault is reported as one line
// naming the file, the sound and the field, so a broken edit is quick to find.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/recipe/fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

using RecipeError = recipe::RecipeError;

// fileName only labels the messages.
std::vector<SoundRecipe> parseRecipes(std::string_view text, const std::string& fileName);

std::vector<SoundRecipe> loadRecipes(const std::filesystem::path& file);

}  // namespace zarvella::sound
