#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art_list.hpp"
#include "seam/expected.hpp"
#include "recipe.hpp"

namespace zarvella::ui_art {

// Where a publisher drops finished pictures, beside the recipe; one found there is used as it is.
constexpr std::string_view kReplacementFolder = "assets";

struct RenderReport {
  int arts = 0;
  int drawn = 0;     // pictures drawn from the recipe
  int replaced = 0;  // pictures taken from the publisher's assets folder
  double seconds = 0;
};

// A failure naming the first art of the layouts that the recipe does not say how to draw.
std::optional<Failure> checkRecipeCovers(const std::vector<ScreenArt>& arts, const Recipe& recipe);

// Reads the layouts and the recipe and writes every picture of every art into the output folder.
Expected<RenderReport> renderAll(const std::filesystem::path& layoutFolder,
                                 const std::filesystem::path& recipeFolder,
                                 const std::filesystem::path& outputFolder);

// The one line the render command prints.
std::string summaryLine(const RenderReport& report, const std::filesystem::path& outputFolder);

}  // namespace zarvella::ui_art
