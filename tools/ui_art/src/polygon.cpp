/*
 * Builds, cuts and traces polygons as plain point lists, closed by an implied edge from the last
 * point to the first.
 */
#include "polygon.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella::ui_art {

namespace {

double side(Point p, Point origin, Point normal) {
  return (p.x - origin.x) * normal.x + (p.y - origin.y) * normal.y;
}

}  // namespace

Polygon roundedRectPoints(Box box, double radius) {
  // Caps the radius at half the shorter side; neither side may be negative, as std::clamp needs
  // its bounds in order.
  double r = std::clamp(radius, 0.0, std::min(box.w, box.h) / 2);
  struct Corner {
    double cx, cy, start;
  };
  Corner corners[] = {{box.x + box.w - r, box.y + r, -kPi / 2},
                      {box.x + box.w - r, box.y + box.h - r, 0},
                      {box.x + r, box.y + box.h - r, kPi / 2},
                      {box.x + r, box.y + r, kPi}};
  Polygon points;
  constexpr int kSteps = 6;
  for (const Corner& corner : corners) {
    // Both arc ends count, so a corner gives 7 points and the whole outline 28.
    for (int i = 0; i <= kSteps; ++i) {
      double angle = corner.start + (kPi / 2) * i / kSteps;
      points.push_back({corner.cx + r * std::cos(angle), corner.cy + r * std::sin(angle)});
    }
  }
  return points;
}

Polygon keepSide(const Polygon& polygon, Point origin, Point normal) {
  Polygon kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Point a = polygon[i];
    Point b = polygon[(i + 1) % polygon.size()];
    double sa = side(a, origin, normal);
    double sb = side(b, origin, normal);
    if (sa >= 0) kept.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The signs differ here, so the divisor is not 0: sides 3 and -1 give t 0.75, three quarters
      // of the way to b.
      double t = sa / (sa - sb);
      kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return kept;
}

void polygonPath(cairo_t* cr, const Polygon& polygon) {
  if (polygon.empty()) return;
  // Without this the first line would run from wherever the path stood.
  cairo_new_sub_path(cr);
  for (const Point& point : polygon) cairo_line_to(cr, point.x, point.y);
  cairo_close_path(cr);
}

}  // namespace zarvella::ui_art
