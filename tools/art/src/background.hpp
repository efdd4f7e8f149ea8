#pragma once

#include <cairo.h>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// Picture layout in pixels of the 720x450 picture.
inline constexpr double kHorizonY = 292.0;
inline constexpr double kRoadTopY = 336.0;
inline constexpr double kRoadBottomY = 442.0;
inline constexpr double kGroundLineY = 398.0;

void draw_background(cairo_t* cr, const Backdrop& backdrop, int picture);

}  // namespace zarvella::art
