#include "colour.hpp"

#include <algorithm>

namespace zarvella::ui_art {

namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<double> hexByte(std::string_view text) {
  auto high = hexDigit(text[0]);
  auto low = hexDigit(text[1]);
  if (!high || !low) return std::nullopt;
  return (*high * 16 + *low) / 255.0;
}

}  // namespace

std::optional<Colour> parseHexColour(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto r = hexByte(text.substr(1, 2));
  auto g = hexByte(text.substr(3, 2));
  auto b = hexByte(text.substr(5, 2));
  auto a = text.size() == 9 ? hexByte(text.substr(7, 2)) : std::optional<double>(1.0);
  if (!r || !g || !b || !a) return std::nullopt;
  return Colour{*r, *g, *b, *a};
}

Colour mix(Colour from, Colour to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto blend = [t](double x, double y) { return x + (y - x) * t; };
  return {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)};
}

Colour lighten(Colour colour, double t) {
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
