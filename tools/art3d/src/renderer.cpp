#include "renderer.hpp"

#include "camera.hpp"
#include "car_model.hpp"
#include "compose.hpp"
#include "gl_render.hpp"
#include "povray_render.hpp"
#include "povray_scene.hpp"
#include "proportions.hpp"

namespace zarvella::art3d {

std::string render_car_picture(const art::CarRecipe& recipe, RendererKind renderer,
                               const std::filesystem::path& work,
                               const std::filesystem::path& png) {
  const CarModel model = build_car_model(recipe);
  const Camera camera = frame_car(recipe);
  LightRig light;
  // The key light stays over the photographer's shoulder when the car is seen from behind.
  if (recipe.body3d.fromBehind) light.key.x = -light.key.x;
  const CarLayer layer = renderer == RendererKind::PovRay
                             ? povray_render(povray_scene(model, camera, light), work, 1)
                             : gl_render(model, camera, light);
  write_composed_picture(recipe, camera, layer, png);
  return check_proportions(recipe, camera, layer).fault;
}

std::string renderer_label(RendererKind renderer) {
  return renderer == RendererKind::PovRay ? "povray " + povray_version() : "opengl " + gl_version();
}

}  // namespace zarvella::art3d
