/*
 * Box arithmetic and two path builders for the painters. The Box functions work on copies and
 * return the result; the path builders only add a closed shape to the current path, so the caller
 * decides whether to fill or stroke it.
 */
#include "geometry.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella::ui_art {

Box inset(Box box, double by) {
  return {box.x + by, box.y + by, box.w - 2 * by, box.h - 2 * by};
}

Box resolvePlace(Box place, double width, double height) {
  // In an art 100 wide, x 10 with w -10 becomes 80, so the right edge lands at 90, 10 short of the
  // art's.
  if (place.w <= 0) place.w = width + place.w - place.x;
  if (place.h <= 0) place.h = height + place.h - place.y;
  return place;
}

Box shifted(Box box, double dx, double dy) {
  return {box.x + dx, box.y + dy, box.w, box.h};
}

double centreX(Box box) {
  return box.x + box.w / 2;
}

double centreY(Box box) {
  return box.y + box.h / 2;
}

void roundedRect(cairo_t* cr, Box box, double radius) {
  double r = std::clamp(radius, 0.0, std::min(box.w, box.h) / 2);
  double right = box.x + box.w;
  double bottom = box.y + box.h;
  // Starts a fresh piece, as the first arc would otherwise be joined by a line to wherever the
  // path last ended. The arcs then draw the straight sides themselves.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - r, box.y + r, r, -kPi / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, kPi / 2);
  cairo_arc(cr, box.x + r, bottom - r, r, kPi / 2, kPi);
  cairo_arc(cr, box.x + r, box.y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate at even steps; 5 points make 10 corners, 36 degrees apart,
    // from straight up.
    double angle = -kPi / 2 + i * kPi / points;
    double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

}  // namespace zarvella::ui_art
