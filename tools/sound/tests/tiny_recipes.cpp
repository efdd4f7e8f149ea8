/*
 * Gives each name in kGameSounds the same recipe, a sine voice with one A4 note over the first
 * half of the sound, and returns it as JSON text.
 */
#include "tiny_recipes.hpp"

#include <nlohmann/json.hpp>

#include "zarvella/sound/game_sounds.hpp"

namespace zarvella::sound::testing {

std::string tinyGameRecipes(int lengthMs) {
  nlohmann::json sounds = nlohmann::json::object();
  for (std::string_view name : kGameSounds) {
    sounds[std::string(name)] = {
        {"length_ms", lengthMs},
        {"voices",
         {{{"wave", "sine"},
           {"notes", {{{"at_ms", 0}, {"length_ms", lengthMs / 2}, {"pitch", "A4"}}}}}}}};
  }
  return nlohmann::json{{"sounds", sounds}}.dump(2);
}

}  // namespace zarvella::sound::testing
