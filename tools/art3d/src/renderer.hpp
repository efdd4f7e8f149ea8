#pragma once

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

enum class RendererKind { PovRay, OpenGl };

// What the checks of a rendered car need: what is wrong with its proportions (empty when
// nothing), and its outline as the lookalike check compares it.
struct CarCheck {
  std::string fault;
  std::vector<std::uint64_t> outline;  // art::Silhouette's words
};

// Builds the car's body from its recipe, renders it with the chosen renderer and writes the
// finished picture, scene and shadow included. The work folder is this job's own.
CarCheck render_car_picture(const art::CarRecipe& recipe, RendererKind renderer,
                            const std::filesystem::path& work, const std::filesystem::path& png);

// The renderer and its version, as the cache keys them.
std::string renderer_label(RendererKind renderer);

}  // namespace zarvella::art3d
