/*
 * Draws a named icon by moving the origin to its centre, scaling a 100-unit frame to the wanted
 * size and setting the colour once, so the painters work in one fixed frame.
 */
#include "icons.hpp"

#include "canvas.hpp"
#include "car_silhouette.hpp"

namespace zarvella::ui_art {

void paintIcon(cairo_t* cr, std::string_view icon, double cx, double cy, double size,
               const IconLook& look) {
  if (icon == "none" || icon.empty()) return;
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  // At size 40 the scale is 0.4, so an edge at 50 lands 20 units out.
  cairo_scale(cr, size / 100, size / 100);
  setSource(cr, look.colour);
  if (icon == "bulb") {
    paintBulb(cr, look.on);
  } else if (icon == "letter_f") {
    paintLetterF(cr);
  } else if (icon == "bird") {
    paintBird(cr);
  } else if (icon == "g_plus") {
    paintGPlus(cr);
  } else if (icon == "trophy") {
    paintTrophy(cr);
  } else if (icon == "note") {
    paintNote(cr, look.on);
  } else if (icon == "car") {
    CarLook car{look.colour, darken(look.colour, 0.55), darken(look.colour, 0.8)};
    paintCar(cr, {-50, -20, 100, 40}, car);
  } else {
    paintSimpleIcon(cr, icon);
  }
}

}  // namespace zarvella::ui_art
