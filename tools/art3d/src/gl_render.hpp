#pragma once

#include <string>

#include "camera.hpp"
#include "car_layer.hpp"
#include "car_model.hpp"
#include "light_rig.hpp"

namespace zarvella::art3d {

// Renders the car with OpenGL in software (Mesa's off-screen context on llvmpipe): per-pixel
// shading with the key light, the sky and the ground mirrored by the paint's Fresnel term, drawn
// three times over in each direction and averaged for smooth edges. No cast shadows.
CarLayer gl_render(const CarModel& model, const Camera& camera, const LightRig& light);

// The car alone in flat colours for its checks: red where the body is, black where glass is, green
// added where a tyre of the near side is; clear around it.
CarLayer gl_mask(const CarModel& model, const Camera& camera);

std::string gl_version();

}  // namespace zarvella::art3d
