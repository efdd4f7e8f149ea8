#include "renderer.hpp"

#include "camera.hpp"
#include "car_model.hpp"
#include "compose.hpp"
#include "gl_render.hpp"
#include "povray_render.hpp"
#include "povray_scene.hpp"
#include "proportions.hpp"
#include "zarvella/art/lookalike.hpp"

namespace zarvella::art3d {

CarCheck render_car_picture(const art::CarRecipe& recipe, RendererKind renderer,
                            const std::filesystem::path& work, const std::filesystem::path& png) {
  const CarModel model = build_car_model(recipe);
  const Camera camera = frame_car(recipe);
  LightRig light;
  // The key light stays over the photographer's shoulder when the car is seen from behind.
  if (recipe.body3d.fromBehind) light.key.x = -light.key.x;
  const CarLayer layer = renderer == RendererKind::PovRay
                             ? povray_render(povray_scene(model, camera, light), work, 1)
                             : gl_render(model, camera, light);
  write_composed_picture(recipe, camera, layer, png);
  // The outline from a flat drawing of the same body by the same camera, glass told apart.
  const CarLayer mask = gl_mask(model, camera);
  const art::Silhouette outline(mask.width, mask.height, [&](int x, int y) {
    const std::uint8_t* p = &mask.rgba[(static_cast<std::size_t>(y) * mask.width + x) * 4];
    if (p[3] <= 127) return art::Silhouette::Pixel::Clear;
    return p[0] > 127 ? art::Silhouette::Pixel::Solid : art::Silhouette::Pixel::Glass;
  });
  std::string fault = check_proportions(recipe, camera, layer).fault;
  if (fault.empty()) fault = check_wheelbase(recipe, camera, mask);
  return {fault, outline.words()};
}

std::string renderer_label(RendererKind renderer) {
  return renderer == RendererKind::PovRay ? "povray " + povray_version() : "opengl " + gl_version();
}

}  // namespace zarvella::art3d
