#pragma once

// A small room (Schroeder-Moorer style: damped combs then all-passes) that
// gives the chimes and the music a shared, finished space.

#include <vector>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

// The wet signal only, as long as the input.
std::vector<float> reverberate(const std::vector<float>& input, const Reverb& reverb);

}  // namespace zarvella::sound
