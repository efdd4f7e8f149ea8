#pragma once

#include <string>

#include "camera.hpp"
#include "car_model.hpp"
#include "light_rig.hpp"

namespace zarvella::art3d {

// The car as a POV-Ray 3.7 scene: one mesh2 with a texture per material, the key light as an area
// light for soft shadows, the sky as a sky sphere for the reflections, and an unseen ground that
// darkens what faces down. The background renders transparent for the scene to show through.
std::string povray_scene(const CarModel& model, const Camera& camera, const LightRig& light);

}  // namespace zarvella::art3d
