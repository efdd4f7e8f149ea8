#pragma once

// Recipes for all the game's sounds, each a short beep, so folder and command
// tests run in no time.

#include <string>

namespace zarvella::sound::testing {

std::string tinyGameRecipes(int lengthMs = 50);

}  // namespace zarvella::sound::testing
