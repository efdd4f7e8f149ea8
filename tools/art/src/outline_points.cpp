/*
 * Turns outlines with rounded corners into plain point lists and tests whether a point lies inside
 * one. The corners are sampled as curves, so the results are made of straight pieces. Closed
 * shapes do not repeat their first point at the end; contains joins the last point to the first
 * itself.
 */
#include "outline_points.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvella::art {

namespace {

Point towards(Point from, Point to, double distance) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  // Two points on the same spot give no direction, and dividing by their distance would fail.
  if (length < 1e-9) return from;
  return {from.x + dx / length * distance, from.y + dy / length * distance};
}

// A rounded corner as a quadratic curve from where it leaves the edge before to where it
// joins the edge after, the corner itself its control point.
void add_corner(std::vector<Point>& out, Point before, const Vertex& at, Point after) {
  const Point p{at.x, at.y};
  // A corner uses at most half of each edge, so neighbouring curves cannot cross. On an edge 1.0
  // long with a radius of 0.8 at both ends, each curve stops at 0.5.
  const double reach = std::min({at.radius, 0.5 * std::hypot(before.x - p.x, before.y - p.y),
                                 0.5 * std::hypot(after.x - p.x, after.y - p.y)});
  if (reach < 1e-4) {
    out.push_back(p);
    return;
  }
  const Point in = towards(p, before, reach);
  const Point leave = towards(p, after, reach);
  // About one step per 0.01 of reach: a reach of 0.125 gives 12 steps and so 13 points. The limits
  // keep tiny corners round and large ones cheap.
  const int steps = std::clamp(static_cast<int>(reach / 0.01), 4, 24);
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double a = (1 - t) * (1 - t);
    const double b = 2 * (1 - t) * t;
    const double c = t * t;
    out.push_back({a * in.x + b * p.x + c * leave.x, a * in.y + b * p.y + c * leave.y});
  }
}

}  // namespace

std::vector<Point> flatten(const Outline& outline, bool closed) {
  std::vector<Point> out;
  const std::size_t n = outline.size();
  if (n == 0) return out;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& v = outline[i];
    const bool end = !closed && (i == 0 || i + 1 == n);
    if (end || n < 3) {
      out.push_back({v.x, v.y});
      continue;
    }
    // Adding n before the subtraction keeps the unsigned index from wrapping at i = 0, where the
    // neighbour is the last vertex.
    const Vertex& before = outline[(i + n - 1) % n];
    const Vertex& after = outline[(i + 1) % n];
    add_corner(out, {before.x, before.y}, v, {after.x, after.y});
  }
  return out;
}

std::vector<Point> circle_points(double cx, double cy, double r) {
  std::vector<Point> out;
  const int steps = 48;
  for (int i = 0; i < steps; ++i) {
    const double a = 2.0 * std::numbers::pi * i / steps;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

bool contains(const std::vector<Point>& polygon, Point p) {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // Counts the edges crossed by a ray to the right; an odd count means inside. The uneven > and
    // <= test counts a shared vertex once and skips level edges, so b.y - a.y is never zero here.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace zarvella::art
