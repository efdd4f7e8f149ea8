#pragma once

#include "material.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// Everything a renderer needs of one car: its triangles and the materials they name.
struct CarModel {
  Mesh mesh;
  std::vector<Material> materials;
  double length = 0.0;
  double width = 0.0;
  double height = 0.0;
};

CarModel build_car_model(const art::CarRecipe& recipe);

}  // namespace zarvella::art3d
