#pragma once

#include <cairo.h>

#include "colour.hpp"
#include "geometry.hpp"
#include "params.hpp"
#include "style.hpp"

namespace zarvella::ui_art {

// The game's name as its logo: gold letters leaning forward with a dark outline and depth, a
// sports car racing above them and a swoosh under them.
struct LogoLook {
  Colour fillTop;
  Colour fillBottom;
  Colour outline;
  Colour depth;
  Colour car;
  Colour speed;
  Colour swoosh;
  double skew = 0;
  double shadowOpacity = 0;
};

LogoLook logoLook(const Params& params);
// The recipe fields the logo reads, shared by the logo and the splash.
constexpr FieldRule kLogoFields[] = {
    {"fill_top", FieldKind::Colour},
    {"fill_bottom", FieldKind::Colour},
    {"outline", FieldKind::Colour},
    {"depth", FieldKind::Colour},
    {"car_colour", FieldKind::Colour},
    {"speed_colour", FieldKind::Colour},
    {"swoosh", FieldKind::Colour},
    {"skew", FieldKind::Number, -1, 1},
    {"shadow_opacity", FieldKind::Number, 0, 1},
};

// Paints the logo, with its shadow, to fill the box.
void paintLogo(cairo_t* cr, Box box, const LogoLook& look);

}  // namespace zarvella::ui_art
