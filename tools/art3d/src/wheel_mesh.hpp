#pragma once

#include "material.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// The car's wheels as 3D wheels: a tyre with rounded shoulders and the rim of its recipe
// (spokes, hubcap, steel, wire ...), each wheel facing outwards from its own side.
Mesh wheels_mesh(const art::CarRecipe& recipe, MaterialTable& materials);

// How far each wheel's middle stands out from the centre line.
double wheel_offset(const art::CarRecipe& recipe);

// A spare wheel of this diameter facing outwards (+1: towards the near side) from its centre.
Mesh spare_wheel(const art::WheelLook& look, double diameter, Vec3 centre, double outward,
                 MaterialTable& materials);

}  // namespace zarvella::art3d
