/*
 * Declares the lookups from sky and scene kinds to fixed colours.
 */
#pragma once

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

struct SkyColours {
  Colour top;
  Colour bottom;
};

SkyColours sky_preset(Sky sky);
Colour ground_preset(Scene scene);

}  // namespace zarvella::art
