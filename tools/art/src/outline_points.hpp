#pragma once

#include <vector>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// A point on the picture's plane or in a car's own metres.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

// The outline as a fine polyline, each corner rounded off by its radius (shrunk where the
// neighbouring edges are short). A closed outline rounds every corner; an open one (a line)
// keeps its two ends.
std::vector<Point> flatten(const Outline& outline, bool closed);

// A circle as a polyline.
std::vector<Point> circle_points(double cx, double cy, double r);

// Does the closed polyline hold the point?
bool contains(const std::vector<Point>& polygon, Point p);

}  // namespace zarvella::art
