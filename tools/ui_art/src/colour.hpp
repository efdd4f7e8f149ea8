#pragma once

#include <cairo.h>

#include <optional>
#include <string_view>

namespace zarvella::ui_art {

// A colour with straight (not premultiplied) alpha, each part from 0 to 1.
struct Colour {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

// Reads #rrggbb or #rrggbbaa; nullopt for anything else.
std::optional<Colour> parseHexColour(std::string_view text);

Colour mix(Colour from, Colour to, double t);
Colour lighten(Colour colour, double t);
Colour darken(Colour colour, double t);
Colour withAlpha(Colour colour, double alpha);
// Toward the grey of the same brightness, as a used button fades.
Colour desaturate(Colour colour, double t);

void setSource(cairo_t* cr, Colour colour);
void addStop(cairo_pattern_t* pattern, double offset, Colour colour);

}  // namespace zarvella::ui_art
