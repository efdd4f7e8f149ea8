/*
 * Names an art's pictures and draws one on a fresh surface by handing the style a job made from
 * the art and its recipe.
 */
#include "picture.hpp"

#include <cstdio>

namespace zarvella::ui_art {

std::string pictureFileName(std::string_view art, int picture) {
  char number[16];
  // Picture 7 becomes 007; 1000 keeps its four digits.
  std::snprintf(number, sizeof number, "%03d", picture);
  return std::string(art) + "-" + number + ".png";
}

Surface drawPicture(const ScreenArt& art, const ArtRecipe& recipe, int picture) {
  Surface surface = makeSurface(art.pixelWidth(), art.pixelHeight());
  Context cr = makeContext(surface.get());
  ArtJob job{art.name, art.width, art.height, art.pictures, recipe.params};
  recipe.style.draw(cr.get(), job, picture);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace zarvella::ui_art
