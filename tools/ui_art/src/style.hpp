#pragma once

#include <cairo.h>

#include <span>
#include <string_view>
#include <vector>

#include "params.hpp"

namespace zarvella::ui_art {

// One art to draw: its size in stage units (one unit a pixel) and its checked recipe.
struct ArtJob {
  std::string_view art;
  double width = 0;
  double height = 0;
  int pictures = 1;
  const Params& params;
};

// Draws picture n (from 1) of the art onto a cleared image of its size.
using DrawPicture = void (*)(cairo_t* cr, const ArtJob& job, int picture);

// A way of drawing a family of arts, with the recipe fields it reads.
struct Style {
  std::string_view name;
  std::span<const FieldRule> fields;
  DrawPicture draw = nullptr;
};

// Every style a recipe can name.
std::vector<Style> allStyles();

}  // namespace zarvella::ui_art
