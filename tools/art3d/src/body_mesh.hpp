#pragma once

#include <functional>

#include "body_shape.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// The body's closed skin: rings across the car at stations along it, joined into a tube, the two
// ends closed. With a split height, the skin above it (or below) is in the other material (a two-tone
// body), the line between them running level round the car.
struct TwoTone {
  double at = -1.0;  // negative: one colour
  bool below = false;  // the other material is below the split instead of above it
  std::uint16_t other = 0;
};
// Skin whose middle answers true to cut is left out (behind the windows); where the cut's edge
// crosses a triangle, the triangle is split finer first, so the opening's edge is smooth.
// Every ring also has points at the given heights (a window's sill and head), so edges run level
// there.
Mesh body_mesh(const BodyShape& shape, std::uint16_t paint, TwoTone tone = {},
               const std::function<bool(Vec3)>& cut = {}, const std::vector<double>& levels = {});

}  // namespace zarvella::art3d
