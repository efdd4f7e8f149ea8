/*
 * Puts each new cairo object straight into an owning pointer, so it is released when the caller's
 * variable goes.
 */
#include "canvas.hpp"

namespace zarvella::ui_art {

Surface makeSurface(int width, int height, cairo_format_t format) {
  // On failure cairo returns a surface in an error state, not null, so testing the pointer shows
  // nothing.
  return Surface(cairo_image_surface_create(format, width, height));
}

Context makeContext(cairo_surface_t* surface) {
  return Context(cairo_create(surface));
}

Pattern linearPattern(double x0, double y0, double x1, double y1) {
  return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Pattern radialPattern(double cx, double cy, double r0, double r1) {
  return Pattern(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

}  // namespace zarvella::ui_art
