#pragma once

#include <cairo.h>

#include <span>

namespace zarvella::art {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A polygon corner that is rounded off with the given radius (shrunk when
// the neighbouring edges are short, so big radii turn a box into a dome).
struct Corner {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

// Appends a closed, smooth (curve-continuous) path through the corners.
void rounded_polygon_path(cairo_t* cr, std::span<const Corner> corners);

void polygon_path(cairo_t* cr, std::span<const Point> points);

}  // namespace zarvella::art
