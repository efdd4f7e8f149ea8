#include "car_model.hpp"

#include "body_mesh.hpp"
#include "body_shape.hpp"
#include "parts.hpp"
#include "wheel_mesh.hpp"

namespace zarvella::art3d {

CarModel build_car_model(const art::CarRecipe& recipe) {
  MaterialTable materials(recipe);
  const BodyShape shape(recipe);
  CarModel model;
  const std::uint16_t paint = materials.of(art::Finish{art::Fill::Paint, {}});
  model.mesh = body_mesh(shape, paint,
                         {recipe.body3d.twoToneAt, recipe.body3d.twoToneBelow,
                          materials.of(recipe.body3d.twoTone)});
  model.mesh.append(parts_mesh(recipe, shape, materials));
  model.mesh.append(wheels_mesh(recipe, materials));
  model.materials = materials.all();
  model.length = recipe.length;
  model.width = recipe.width;
  model.height = recipe.height;
  return model;
}

}  // namespace zarvella::art3d
