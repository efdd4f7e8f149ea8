#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "zarvella/art/lookalike.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// The pictures a sheet shows: drawn from their recipes, or (with a folder) the rendered
// car-NNN.png found there, with their outlines made from those renders.
struct SheetPictures {
  std::filesystem::path folder;
  std::vector<Silhouette> outlines;  // one per recipe, in order; used with a folder
};

// One thumbnail per recipe in a grid, captioned with the picture number and the bank's correct
// answer for it (answers[picture - 1]); the flagged pictures get a red frame and a mark.
void write_contact_sheet(const std::vector<CarRecipe>& recipes,
                         const std::vector<std::string>& answers, const std::vector<int>& flagged,
                         const std::filesystem::path& png_path,
                         const SheetPictures& pictures = {});

// The given pairs side by side with their outlines laid over each other and their likeness.
void write_lookalike_sheet(const std::vector<CarRecipe>& recipes,
                           const std::vector<std::string>& answers,
                           const std::vector<LookalikePair>& pairs, double limit,
                           const std::filesystem::path& png_path,
                           const SheetPictures& pictures = {});

// Paints the car's picture at 720x450 on cr: drawn, or the rendered one from the folder.
void paint_sheet_picture(cairo_t* cr, const CarRecipe& recipe, const SheetPictures& pictures);

}  // namespace zarvella::art
