#pragma once

#include <cairo.h>

namespace zarvella::ui_art {

// Softens an image surface in place (A8 or ARGB32) with three box passes each way, which comes
// close to a gaussian of about that radius in pixels. Outside the surface counts as empty.
void blurSurface(cairo_surface_t* surface, double radius);

}  // namespace zarvella::ui_art
