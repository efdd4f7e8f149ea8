/*
 * Declares the colour helpers shared by the drawing code; mixing amounts outside 0 to 1 are
 * clamped, and alpha defaults to opaque.
 */
#pragma once

#include <cairo.h>

#include <optional>
#include <string_view>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

Colour rgb(unsigned hex);
Colour mix(Colour a, Colour b, double t);
Colour lighter(Colour c, double t);
Colour darker(Colour c, double t);
double luminance(Colour c);

void set_colour(cairo_t* cr, Colour c, double alpha = 1.0);
void add_stop(cairo_pattern_t* pattern, double offset, Colour c, double alpha = 1.0);

}  // namespace zarvella::art
