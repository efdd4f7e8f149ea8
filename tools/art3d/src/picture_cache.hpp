#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zarvella::art3d {

// Each car's recipe exactly as written (its JSON object, keys in order), in picture order, read
// from a recipe file or a folder of them; the cache is keyed by this text.
std::vector<std::string> recipe_texts(const std::filesystem::path& path);

// The name of a car's rendered picture in the cache: a hash of its recipe's text, the renderer
// and its version, and the version of the body builder, so a picture is rendered again exactly
// when one of them changes.
std::string cache_name(const std::string& recipe_text, const std::string& renderer);

// Bumped whenever the body builder or the light changes what a recipe renders to.
inline constexpr int kModelVersion = 22;

}  // namespace zarvella::art3d
