#pragma once

#include <cairo.h>

#include <string_view>

#include "colour.hpp"

namespace zarvella::ui_art {

// The icon names a recipe can give a button.
constexpr std::string_view kIconChoices =
    "none arrow_right play heart star restart grid tick cross clock power bulb letter_f bird "
    "g_plus "
    "trophy note car";

struct IconLook {
  Colour colour;  // for the one-colour icons
  double on = 1;  // 1 lit or playing, 0 dimmed or muted
};

// Paints the icon centred at cx,cy within a square of that side.
void paintIcon(cairo_t* cr, std::string_view icon, double cx, double cy, double size,
               const IconLook& look);

// The icons drawn in a frame of -50..50 each way around their centre.
void paintSimpleIcon(cairo_t* cr, std::string_view icon);
void paintBulb(cairo_t* cr, double on);
void paintLetterF(cairo_t* cr);
void paintBird(cairo_t* cr);
void paintGPlus(cairo_t* cr);
void paintTrophy(cairo_t* cr);
void paintNote(cairo_t* cr, double on);

}  // namespace zarvella::ui_art
