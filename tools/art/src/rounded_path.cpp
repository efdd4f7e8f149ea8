/*
 * Turns corner lists into closed cairo paths, rounded or straight, and leaves filling or stroking
 * to the caller. Rounding first works out where the curve of each corner enters and leaves, then
 * joins these cuts with lines and curves. Fewer than three corners add nothing to the path.
 */
#include "rounded_path.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarvella::art {

namespace {

struct Cut {
    Point in;
    Point out;
    Point corner;
};

Point towards(Point from, Point to, double distance)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) return from;
    return {from.x + dx / length * distance, from.y + dy / length * distance};
}

Cut cut_corner(const Corner& before, const Corner& at, const Corner& after)
{
    const Point p{at.x, at.y};
    const Point a{before.x, before.y};
    const Point b{after.x, after.y};
    // The half-edge limits keep the cuts of two neighbours from crossing on their shared edge.
    // With radius 5 and edges of 4 and 10, reach is 2.
    const double reach = std::min({at.radius, 0.5 * std::hypot(a.x - p.x, a.y - p.y),
                                   0.5 * std::hypot(b.x - p.x, b.y - p.y)});
    return {towards(p, a, reach), towards(p, b, reach), p};
}

// Control points two thirds of the way to the corner make the cubic equal to a quadratic curve
// with the corner as its control point.
Point two_thirds(Point from, Point to)
{
    return {from.x + (to.x - from.x) * 2.0 / 3.0, from.y + (to.y - from.y) * 2.0 / 3.0};
}

}  // namespace

void rounded_polygon_path(cairo_t* cr, std::span<const Corner> corners)
{
    const std::size_t n = corners.size();
    if (n < 3) return;
    std::vector<Cut> cuts;
    cuts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        cuts.push_back(cut_corner(corners[(i + n - 1) % n], corners[i], corners[(i + 1) % n]));
    }
    cairo_move_to(cr, cuts[0].out.x, cuts[0].out.y);
    // Runs from corner 1 round to corner 0, so the last curve ends where the path began.
    for (std::size_t step = 1; step <= n; ++step) {
        const Cut& cut = cuts[step % n];
        cairo_line_to(cr, cut.in.x, cut.in.y);
        const Point c1 = two_thirds(cut.in, cut.corner);
        const Point c2 = two_thirds(cut.out, cut.corner);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, cut.out.x, cut.out.y);
    }
    cairo_close_path(cr);
}

void polygon_path(cairo_t* cr, std::span<const Point> points)
{
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (const Point& p : points.subspan(1)) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

}  // namespace zarvella::art
