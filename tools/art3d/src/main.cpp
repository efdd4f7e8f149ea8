#include <chrono>
#include <iostream>
#include <string>

#include "camera.hpp"
#include "car_model.hpp"
#include "compose.hpp"
#include "gl_render.hpp"
#include "povray_render.hpp"
#include "povray_scene.hpp"
#include "zarvella/art/recipe_parser.hpp"

int main(int argc, char** argv) {
  using namespace zarvella;
  if (argc < 4) return 2;
  const auto recipes = art::load_recipes(argv[1]);
  const int picture = std::stoi(argv[2]);
  for (const auto& r : recipes) {
    if (r.picture != picture) continue;
    const auto t0 = std::chrono::steady_clock::now();
    const art3d::CarModel model = art3d::build_car_model(r);
    const art3d::Camera cam = art3d::frame_car(r);
    const bool gl = argc > 4 && std::string(argv[4]) == "gl";
    const auto layer =
        gl ? art3d::gl_render(model, cam, {})
           : art3d::povray_render(art3d::povray_scene(model, cam, {}), "/tmp/cars3d-work", 15);
    art3d::write_composed_picture(r, cam, layer, argv[3]);
    std::cout << model.mesh.triangles.size() << " triangles, "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()
              << " s\n";
  }
}
