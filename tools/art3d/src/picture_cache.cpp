/*
 * Reads recipe files into one JSON text per car and hashes such a text into a cache file name;
 * render_set picks a text by its car's index, so the order here must match that of load_recipes.
 */
#include "picture_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zarvella::art3d {

namespace {

std::vector<std::filesystem::path> recipe_files(const std::filesystem::path& path) {
  if (!std::filesystem::is_directory(path)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // A directory iterator gives its entries in no fixed order, so sorting is what makes the texts'
  // order repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// FNV-1a, 64 bits: a stable hash with no library, the same on every machine.
std::uint64_t fnv1a(const std::string& text, std::uint64_t h = 14695981039346656037ull) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::vector<std::string> recipe_texts(const std::filesystem::path& path) {
  std::vector<std::string> texts;
  for (const auto& file : recipe_files(path)) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a file that fails to parse yields a discarded value, which is no array
    // and is skipped below.
    const nlohmann::ordered_json cars = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!cars.is_array()) continue;
    // dump() without an indent drops the file's own spacing, so reformatting a recipe keeps its
    // key, while reordering its fields changes it.
    for (const auto& car : cars) texts.push_back(car.dump());
  }
  return texts;
}

std::string cache_name(const std::string& recipe_text, const std::string& renderer) {
  const std::string keyed =
      recipe_text + "\n" + renderer + "\nmodel " + std::to_string(kModelVersion);
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(fnv1a(keyed)));
  return name;
}

}  // namespace zarvella::art3d
