#pragma once

#include <vector>

#include "triangulate.hpp"

namespace zarvella::art3d {

// A race number as strokes, drawn without a font: each digit a few lines in a box `height` tall,
// the number centred on (cx, cy). The triangles lie in the plane of the part it is painted on.
std::vector<Triangle2> race_number(int number, double cx, double cy, double height);

}  // namespace zarvella::art3d
