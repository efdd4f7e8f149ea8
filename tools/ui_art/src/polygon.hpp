#pragma once

#include <cairo.h>

#include <vector>

#include "geometry.hpp"

namespace zarvella::ui_art {

struct Point {
  double x = 0;
  double y = 0;
};

using Polygon = std::vector<Point>;

// The outline of a rounded rectangle as corners and short steps around its arcs.
Polygon roundedRectPoints(Box box, double radius);
// The part of the polygon on the side of the line through origin where (p - origin)·normal >= 0.
Polygon keepSide(const Polygon& polygon, Point origin, Point normal);
void polygonPath(cairo_t* cr, const Polygon& polygon);

}  // namespace zarvella::ui_art
