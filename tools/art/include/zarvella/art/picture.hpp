#pragma once

#include <cairo.h>

#include <filesystem>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

inline constexpr int kPictureWidth = 720;
inline constexpr int kPictureHeight = 450;

// Draws the whole picture (scene and car) into a 720x450 user space.
void draw_car_picture(cairo_t* cr, const CarRecipe& recipe);

// The car alone, placed and scaled as in its picture, for masks of its outline; with glass_only,
// nothing but its windows, solid.
void draw_car(cairo_t* cr, const CarRecipe& recipe, bool with_shadow, bool glass_only);

// Renders one picture and writes it as an RGB PNG; throws std::runtime_error
// when cairo cannot write the file.
void write_car_picture(const CarRecipe& recipe, const std::filesystem::path& png_path);

}  // namespace zarvella::art
