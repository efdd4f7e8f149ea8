#pragma once

#include <cairo.h>

#include "colour.hpp"
#include "geometry.hpp"

namespace zarvella::ui_art {

struct CarLook {
  Colour body;
  Colour windows;
  Colour wheels;
};

// A low sports coupe seen from the side, facing right, filling the box (about 5 by 2).
void paintCar(cairo_t* cr, Box box, const CarLook& look);
// Its outline alone, for glows and shadows.
void carBodyPath(cairo_t* cr, Box box);

}  // namespace zarvella::ui_art
