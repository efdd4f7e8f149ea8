#pragma once

// The sounds the game plays, by asset name, in the order the tools list them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

inline constexpr std::array<std::string_view, 11> kGameSounds = {
    "gamebuttons",     "aaawrong", "aaacorrect", "shutter", "stickersound", "winds",
    "titlescreennext", "great",    "fivestars",  "onestar", "music"};

// Throws RecipeError naming the file and the first game sound without a recipe.
void requireGameSounds(const std::vector<SoundRecipe>& recipes, const std::string& fileName);

}  // namespace zarvella::sound
