#pragma once

#include <string>
#include <string_view>

#include "art_list.hpp"
#include "canvas.hpp"
#include "recipe.hpp"

namespace zarvella::ui_art {

// The file name of picture n of an art: sticker-001.png.
std::string pictureFileName(std::string_view art, int picture);

// Picture n (from 1) of the art, ceil(width) x ceil(height) pixels.
Surface drawPicture(const ScreenArt& art, const ArtRecipe& recipe, int picture);

}  // namespace zarvella::ui_art
