/*
 * Builds and blends colours whose components run from 0 to 1, and hands them to cairo.
 */
#include "colour.hpp"

#include <algorithm>

namespace zarvella::art {

// Reads 0xRRGGBB and ignores higher bits: 0xff8000 becomes 1.0, about 0.502 and 0.0.
Colour rgb(unsigned hex) {
  return {((hex >> 16) & 0xffu) / 255.0, ((hex >> 8) & 0xffu) / 255.0, (hex & 0xffu) / 255.0};
}

Colour mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighter(Colour c, double t) {
  return mix(c, {1.0, 1.0, 1.0}, t);
}

Colour darker(Colour c, double t) {
  return mix(c, {0.0, 0.0, 0.0}, t);
}

double luminance(Colour c) {
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

void set_colour(cairo_t* cr, Colour c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Clamping keeps offsets worked out from car measurements within the gradient's range.
void add_stop(cairo_pattern_t* pattern, double offset, Colour c, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, std::clamp(offset, 0.0, 1.0), c.r, c.g, c.b, alpha);
}

}  // namespace zarvella::art
