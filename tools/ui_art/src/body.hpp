#pragma once

#include <cairo.h>

#include "colour.hpp"
#include "geometry.hpp"
#include "shadow.hpp"

namespace zarvella::ui_art {

// The look of a glossy, pressable shape: a darker rim, a face lit from above, a glassy highlight
// over its top half and a soft shadow under it.
struct BodyLook {
  Colour face;
  double radius = 0;     // 0 or more than half the height makes a pill
  double rimDarken = 0;  // how much darker than the face the rim is
  double gloss = 0;      // strength of the top highlight, 0 to 1
  ShadowLook shadow;
};

void drawGlossyBody(cairo_t* cr, Box body, const BodyLook& look);

// The radius a look gives a body: a radius of 0 asks for a pill.
double bodyRadius(Box body, double radius);

}  // namespace zarvella::ui_art
