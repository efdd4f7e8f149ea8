#pragma once

#include <cairo.h>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// One wheel seen side-on, centred at (x, y) with tyre radius r, in the
// current user space (y up). pixel is a device pixel in user units.
void draw_wheel(cairo_t* cr, double x, double y, double r, const WheelLook& look, double pixel);

}  // namespace zarvella::art
