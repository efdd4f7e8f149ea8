#pragma once

#include <string>

#include "camera.hpp"
#include "car_layer.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// How the rendered car's outline in the picture compares with the box of its real length, width
// and height seen by the same camera: a body that reaches past the box, or falls well short of
// it, is not the car of the recipe.
struct Proportions {
  double boxLeft, boxRight, boxTop, boxBottom;  // pixels
  double carLeft, carRight, carTop, carBottom;
  // Empty when the car fills its box within the limits; else what is wrong, in words.
  std::string fault;
};

Proportions check_proportions(const art::CarRecipe& recipe, const Camera& camera,
                              const CarLayer& car);

// The wheelbase in the picture: the near side's tyres (green in the mask of gl_mask) found round
// where their axles should stand, and the distance between their middles against the real
// wheelbase seen by the same camera. Empty when it holds (or a car has no pair of near wheels),
// else what is wrong.
std::string check_wheelbase(const art::CarRecipe& recipe, const Camera& camera,
                            const CarLayer& mask);

}  // namespace zarvella::art3d
