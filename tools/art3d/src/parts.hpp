#pragma once

#include "body_shape.hpp"
#include "material.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// The recipe's parts laid on the body in their real places: windows, lamps, grilles, bumpers,
// trims and the glazed or two-tone faces of the roof, the bonnet and the tail. Flat parts follow
// the panel they sit on a few millimetres proud of it; a part with a thickness (a wing, a
// mudguard) becomes a solid of its own.
Mesh parts_mesh(const art::CarRecipe& recipe, const BodyShape& shape, MaterialTable& materials);

}  // namespace zarvella::art3d
