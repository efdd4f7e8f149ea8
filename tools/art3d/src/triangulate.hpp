#pragma once

#include <array>
#include <vector>

#include "outline_points.hpp"

namespace zarvella::art3d {

using Triangle2 = std::array<art::Point, 3>;

// A simple polygon cut into triangles (ear clipping), each then split until no edge is longer
// than max_edge, so a part laid on a curved panel follows the curve.
std::vector<Triangle2> triangulate(std::vector<art::Point> polygon, double max_edge);

// A polyline of this width as a strip of triangles.
std::vector<Triangle2> stroke(const std::vector<art::Point>& line, double width, double max_edge);
// A band of the given width inside a closed polygon's edge, its outer edge the polygon's own.
std::vector<Triangle2> rim(const std::vector<art::Point>& polygon, double width, double max_edge);

}  // namespace zarvella::art3d
