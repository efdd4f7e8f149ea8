/*
 * Turns hex text into Colour values, blends them and passes them to cairo. Lightening, darkening
 * and fading to grey all go through mix, which holds the one clamp on the blend amount.
 */
#include "colour.hpp"

#include <algorithm>

#include "zarvella/recipe/fields.hpp"

namespace zarvella::ui_art {

std::optional<Colour> parseHexColour(std::string_view text) {
  const auto hex = recipe::parseHexColour(text, true);
  if (!hex) return std::nullopt;
  return Colour{hex->r / 255.0, hex->g / 255.0, hex->b / 255.0, hex->a / 255.0};
}

Colour mix(Colour from, Colour to, double t) {
  // Below 0 gives from and above 1 gives to. Between them each part moves in proportion: 0.2
  // toward 0.8 at t 0.25 gives 0.35.
  t = std::clamp(t, 0.0, 1.0);
  auto blend = [t](double x, double y) { return x + (y - x) * t; };
  return {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)};
}

Colour lighten(Colour colour, double t) {
  // The white target carries the colour's own alpha, so the blend leaves the opacity as it was.
  return mix(colour, {1, 1, 1, colour.a}, t);
}

Colour darken(Colour colour, double t) {
  return mix(colour, {0, 0, 0, colour.a}, t);
}

Colour withAlpha(Colour colour, double alpha) {
  colour.a = std::clamp(alpha, 0.0, 1.0);
  return colour;
}

Colour desaturate(Colour colour, double t) {
  // The weights add up to 1, so the grey stays within 0 to 1; pure red becomes 0.3.
  double grey = 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b;
  return mix(colour, {grey, grey, grey, colour.a}, t);
}

void setSource(cairo_t* cr, Colour colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void addStop(cairo_pattern_t* pattern, double offset, Colour colour) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace zarvella::ui_art
