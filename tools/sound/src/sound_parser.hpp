#pragma once

// One entry of "sounds": its length, fades, reverb, and either voices with
// notes or, for the music, a song.

#include <string>

#include "fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

SoundRecipe parseSound(const std::string& name, Fields fields);

}  // namespace zarvella::sound
