#pragma once

#include <filesystem>
#include <string>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

enum class RendererKind { PovRay, OpenGl };

// Builds the car's body from its recipe, renders it with the chosen renderer and writes the
// finished picture, scene and shadow included. The work folder is this job's own. Returns what is
// wrong with the rendered car's proportions, or nothing.
std::string render_car_picture(const art::CarRecipe& recipe, RendererKind renderer,
                               const std::filesystem::path& work, const std::filesystem::path& png);

// The renderer and its version, as the cache keys them.
std::string renderer_label(RendererKind renderer);

}  // namespace zarvella::art3d
