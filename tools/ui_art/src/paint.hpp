#pragma once

#include <cairo.h>

#include "colour.hpp"
#include "geometry.hpp"

namespace zarvella::ui_art {

// Fills the current path with a gradient running down the box.
void fillDown(cairo_t* cr, Box box, Colour top, Colour bottom);
// A soft round light that fades out to nothing at its radius.
void paintGlow(cairo_t* cr, double cx, double cy, double radius, Colour colour);
// A well sunk into a surface: dark inside, shaded under its top edge, lit along its bottom.
void paintWell(cairo_t* cr, Box box, double radius, Colour colour);

}  // namespace zarvella::ui_art
