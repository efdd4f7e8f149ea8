#pragma once

// Reads the publisher's sound recipes. Every fault is reported as one line
// naming the file, the sound and the field, so a broken edit is quick to find.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// fileName only labels the messages.
std::vector<SoundRecipe> parseRecipes(std::string_view text, const std::string& fileName);

std::vector<SoundRecipe> loadRecipes(const std::filesystem::path& file);

}  // namespace zarvella::sound
