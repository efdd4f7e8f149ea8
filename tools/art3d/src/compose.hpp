#pragma once

#include <filesystem>

#include "camera.hpp"
#include "car_layer.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// The finished picture: the recipe's scene as the drawn pictures have it, the car's soft contact
// shadow on its road, and the rendered car over them; written as an RGB PNG.
void write_composed_picture(const art::CarRecipe& recipe, const Camera& camera, const CarLayer& car,
                            const std::filesystem::path& png);

}  // namespace zarvella::art3d
