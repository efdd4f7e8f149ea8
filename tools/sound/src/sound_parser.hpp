#pragma once

// One entry of "sounds": its length, fades, reverb, and either voices with
// notes or, for the music, a song.

#include <string>

#include "zarvella/recipe/fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

using recipe::Fields;
using recipe::showNumber;

SoundRecipe parseSound(const std::string& name, Fields fields);

}  // namespace zarvella::sound
