#pragma once

#include <filesystem>
#include <vector>

namespace zarvella::art3d {

// The renderers side by side on the same cars: today's drawn picture, POV-Ray and OpenGL, each
// tile captioned with the time one picture took on one thread. Prints the times as well.
void write_trial_sheet(const std::filesystem::path& recipes, const std::vector<int>& pictures,
                       const std::filesystem::path& out_png);

}  // namespace zarvella::art3d
