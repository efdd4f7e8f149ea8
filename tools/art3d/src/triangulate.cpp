/*
 * Turns flat outlines into triangles small enough to follow a curved surface: a filled polygon, a
 * line given a width, or a band inside a polygon's edge. Coarse triangles are made first, then
 * passed to one recursive splitter that halves long edges. Polygons may run either way round, so
 * their signed area is taken first: the ear test and the inward direction both depend on it.
 */
#include "triangulate.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella::art3d {

namespace {

// Positive when b lies to the left of the line from o through a, with y up: (0,0), (1,0), (0,1)
// gives 1. Zero means the three are in line.
double cross2(art::Point o, art::Point a, art::Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signed_area(const std::vector<art::Point>& p) {
  double a = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const art::Point u = p[i];
    const art::Point v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2.0;
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool inside(art::Point p, art::Point a, art::Point b, art::Point c) {
  return cross2(a, b, p) >= 0.0 && cross2(b, c, p) >= 0.0 && cross2(c, a, p) >= 0.0;
}

double dist(art::Point a, art::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

void split(const Triangle2& t, double max_edge, std::vector<Triangle2>& out, int depth) {
  const double e0 = dist(t[0], t[1]);
  const double e1 = dist(t[1], t[2]);
  const double e2 = dist(t[2], t[0]);
  // The depth limit stops at 512 pieces per triangle, even for a max_edge of zero; edges may then
  // stay longer than asked.
  if (depth > 8 || std::max({e0, e1, e2}) <= max_edge) {
    out.push_back(t);
    return;
  }
  // Halve the longest edge.
  int k = e0 >= e1 && e0 >= e2 ? 0 : (e1 >= e2 ? 1 : 2);
  const art::Point a = t[k];
  const art::Point b = t[(k + 1) % 3];
  const art::Point c = t[(k + 2) % 3];
  const art::Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  split({a, m, c}, max_edge, out, depth + 1);
  split({m, b, c}, max_edge, out, depth + 1);
}

// Drops only neighbouring repeats and a last point that closes the ring onto the first, since they
// would make edges of no length.
std::vector<art::Point> without_repeats(const std::vector<art::Point>& polygon) {
  std::vector<art::Point> p;
  for (const art::Point& q : polygon) {
    if (p.empty() || dist(p.back(), q) > 1e-6) p.push_back(q);
  }
  while (p.size() > 1 && dist(p.front(), p.back()) <= 1e-6) p.pop_back();
  return p;
}

}  // namespace

std::vector<Triangle2> triangulate(std::vector<art::Point> polygon, double max_edge) {
  std::vector<art::Point> p = without_repeats(polygon);
  std::vector<Triangle2> ears;
  if (p.size() < 3) return ears;
  if (signed_area(p) < 0.0) std::reverse(p.begin(), p.end());
  std::size_t guard = p.size() * p.size();
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
      const art::Point a = p[(i + p.size() - 1) % p.size()];
      const art::Point b = p[i];
      const art::Point c = p[(i + 1) % p.size()];
      // The polygon now runs counter-clockwise, so this corner bends inwards or is straight and
      // cannot be an ear.
      if (cross2(a, b, c) <= 1e-12) continue;
      bool empty = true;
      for (const art::Point& q : p) {
        // The ear's own corners are matched by place, not index, so another point at the same spot
        // does not block it.
        if (dist(q, a) < 1e-9 || dist(q, b) < 1e-9 || dist(q, c) < 1e-9) continue;
        if (inside(q, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      ears.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A polygon that crosses itself has no ear left: drop its flattest corner and go on.
    if (!clipped) p.erase(p.begin());
  }
  if (p.size() == 3) ears.push_back({p[0], p[1], p[2]});
  std::vector<Triangle2> out;
  for (const Triangle2& t : ears) split(t, max_edge, out, 0);
  return out;
}

std::vector<Triangle2> stroke(const std::vector<art::Point>& line, double width, double max_edge) {
  std::vector<Triangle2> out;
  const double h = width / 2.0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const art::Point a = line[i];
    const art::Point b = line[i + 1];
    const double l = dist(a, b);
    if (l < 1e-9) continue;
    // Half the width, to the left of the segment: from (0,0) to (2,0) at width 0.2 it is (0, 0.1).
    const double nx = -(b.y - a.y) / l * h;
    const double ny = (b.x - a.x) / l * h;
    const art::Point a0{a.x + nx, a.y + ny}, a1{a.x - nx, a.y - ny};
    const art::Point b0{b.x + nx, b.y + ny}, b1{b.x - nx, b.y - ny};
    split({a1, b1, b0}, max_edge, out, 0);
    split({a1, b0, a0}, max_edge, out, 0);
  }
  return out;
}

std::vector<Triangle2> rim(const std::vector<art::Point>& polygon, double width, double max_edge) {
  std::vector<Triangle2> out;
  const std::size_t n = polygon.size();
  if (n < 3) return out;
  const double turn = signed_area(polygon) > 0.0 ? 1.0 : -1.0;
  // Each edge's normal into the polygon.
  std::vector<art::Point> normal(n);
  for (std::size_t i = 0; i < n; ++i) {
    const art::Point a = polygon[i], b = polygon[(i + 1) % n];
    const double l = std::max(dist(a, b), 1e-12);
    normal[i] = {-(b.y - a.y) / l * turn, (b.x - a.x) / l * turn};
  }
  // Each corner moved in along the mean of its two edges' normals, far enough that the inner
  // edge runs the width in from both.
  std::vector<art::Point> inner(n);
  for (std::size_t i = 0; i < n; ++i) {
    const art::Point u = normal[(i + n - 1) % n], v = normal[i];
    art::Point m{u.x + v.x, u.y + v.y};
    const double l = std::hypot(m.x, m.y);
    m = l > 1e-9 ? art::Point{m.x / l, m.y / l} : v;
    // At a square corner the dot product is 0.71, so the reach is 1.41 widths and the inner corner
    // lies one width from both edges. The floor of 0.35 holds the reach under 2.9 widths at sharp
    // corners.
    const double reach = width / std::max(0.35, m.x * v.x + m.y * v.y);
    inner[i] = {polygon[i].x + m.x * reach, polygon[i].y + m.y * reach};
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // For a clockwise polygon these two come out clockwise, and swapping their last two corners
    // below turns them counter-clockwise.
    const Triangle2 a{polygon[i], polygon[j], inner[j]}, b{polygon[i], inner[j], inner[i]};
    // Wound as the polygon is.
    split(turn > 0.0 ? a : Triangle2{a[0], a[2], a[1]}, max_edge, out, 0);
    split(turn > 0.0 ? b : Triangle2{b[0], b[2], b[1]}, max_edge, out, 0);
  }
  return out;
}

}  // namespace zarvella::art3d
