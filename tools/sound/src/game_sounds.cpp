/*
 * Checks that each name in kGameSounds has a recipe, and throws at the first one without, in that
 * list's order. Recipes for other names are allowed, and so are two with the same name.
 */
#include "zarvella/sound/game_sounds.hpp"

#include <algorithm>

#include "zarvella/sound/recipe_parser.hpp"

namespace zarvella::sound {

void requireGameSounds(const std::vector<SoundRecipe>& recipes, const std::string& fileName) {
  for (std::string_view name : kGameSounds) {
    const bool found = std::any_of(recipes.begin(), recipes.end(),
                                   [&](const SoundRecipe& r) { return r.name == name; });
    if (!found)
      throw RecipeError(recipe::faultMessage(
          {fileName, ""}, "sounds", "the game's sound '" + std::string(name) + "' has no recipe"));
  }
}

}  // namespace zarvella::sound
