#pragma once

#include <cairo.h>

#include <functional>

#include "shadow.hpp"

namespace zarvella::ui_art {

// Draws onto a context with its own colours, fills and strokes.
using Painter = std::function<void(cairo_t*)>;

// Paints a drawing (an icon, a logo) with a soft shadow of its own outline under it: the drawing
// is made on a layer the size of the target first, so strokes cast shadows as fills do.
void paintLifted(cairo_t* cr, const Painter& paint, const ShadowLook& look);

}  // namespace zarvella::ui_art
