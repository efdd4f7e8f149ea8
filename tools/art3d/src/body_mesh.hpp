#pragma once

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
Mesh body_mesh(const BodyShape& shape, std::uint16_t paint, TwoTone tone = {});

}  // namespace zarvella::art3d
