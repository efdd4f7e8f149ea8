#pragma once

// The music's compact form: a tempo, a number of bars, instruments (voices
// without notes), one-bar patterns, and tracks that name a pattern per bar.
// It unrolls into ordinary parts and notes.

#include <cstdint>

#include "zarvella/recipe/fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

using recipe::Fields;
using recipe::showNumber;

// Fills the recipe's parts and length from a "song" object; the music loops.
// The seed keeps each instrument's noise its own unless a voice sets one.
void parseSong(Fields song, SoundRecipe& recipe, std::uint32_t seed);

}  // namespace zarvella::sound
