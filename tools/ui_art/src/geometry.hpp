#pragma once

#include <cairo.h>

namespace zarvella::ui_art {

struct Box {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

Box inset(Box box, double by);
// A recipe place within an art of that size: a width or height of 0 or less reaches to that many
// units short of the right or bottom edge, so the place follows the art when a layout resizes it.
Box resolvePlace(Box place, double width, double height);
Box shifted(Box box, double dx, double dy);
double centreX(Box box);
double centreY(Box box);

// A rectangle with rounded corners; the radius is cut to half the shorter side, so a radius of
// half the height makes a pill.
void roundedRect(cairo_t* cr, Box box, double radius);
// A star of that many points, the first pointing up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

constexpr double kPi = 3.14159265358979323846;

}  // namespace zarvella::ui_art
