#pragma once

#include "body_shape.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// The body's closed skin: rings across the car at stations along it, joined into a tube, the two
// ends closed.
Mesh body_mesh(const BodyShape& shape, std::uint16_t paint);

}  // namespace zarvella::art3d
