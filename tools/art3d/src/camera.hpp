#pragma once

#include "vec3.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// A press photographer's camera: standing off the car's front corner, at a person's eye height,
// with a normal lens held level (verticals stay vertical) and shifted so the car stands on the
// scene's road. Pixels are those of the 720x450 picture.
struct Camera {
  Vec3 eye;
  Vec3 forward;
  Vec3 right;
  Vec3 up;
  double focal = 0.0;  // pixels
  double cx = 0.0;     // where the view's axis meets the picture
  double cy = 0.0;

  struct Pixel {
    double x;
    double y;
    double depth;
  };
  Pixel project(Vec3 p) const;
};

// The camera for this car (in the car's own metres: x from the tail, y up, z to the near side).
Camera frame_car(const art::CarRecipe& recipe);

}  // namespace zarvella::art3d
