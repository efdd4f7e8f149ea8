#pragma once

#include <filesystem>
#include <string>

#include "car_layer.hpp"

namespace zarvella::art3d {

// Renders a scene with Debian's povray on this many threads, into a layer read back from its PNG.
// The work folder keeps the scene file and the output; throws with povray's last words on failure.
CarLayer povray_render(const std::string& scene, const std::filesystem::path& work, int threads);

// The renderer's version as it reports it, for the picture cache's key.
std::string povray_version();

}  // namespace zarvella::art3d
