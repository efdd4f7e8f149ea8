#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "seam/expected.hpp"
#include "params.hpp"
#include "style.hpp"

namespace zarvella::ui_art {

// The file in the recipe folder that says how every art is drawn.
constexpr std::string_view kRecipeFileName = "palette.json";

// How one art is drawn: its style, and its family's fields with its own overrides on top.
struct ArtRecipe {
  Style style;
  Params params;
};

struct Recipe {
  std::map<std::string, ArtRecipe, std::less<>> arts;

  const ArtRecipe* find(std::string_view art) const;
};

// Reads a recipe text; a fault is told with the file, the entry and the field.
Expected<Recipe> parseRecipe(std::string_view fileName, std::string_view text);
// Reads palette.json from the recipe folder.
Expected<Recipe> loadRecipe(const std::filesystem::path& folder);

}  // namespace zarvella::ui_art
