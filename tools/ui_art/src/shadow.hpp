#pragma once

#include <cairo.h>

#include <functional>

#include "colour.hpp"

namespace zarvella::ui_art {

// Lays a path on the context it is given; shadows call it on a mask of their own.
using Shape = std::function<void(cairo_t*)>;

// A blurred copy of a shape's outline, moved by dx,dy (in pixels).
struct ShadowLook {
  double dx = 0;
  double dy = 0;
  double blur = 0;
  Colour colour;
};

// Under the shape, before it is drawn: the soft shadow that lifts it off the screen, or with no
// offset a glow.
void dropShadow(cairo_t* cr, const Shape& shape, const ShadowLook& look);
// Inside the shape: the shade of a well sunk into the surface.
void innerShadow(cairo_t* cr, const Shape& shape, const ShadowLook& look);

}  // namespace zarvella::ui_art
