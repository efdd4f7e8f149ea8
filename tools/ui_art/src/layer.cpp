/*
 * Paints a drawing on a layer of its own, then lays that layer over a blurred, coloured copy of
 * its outline.
 */
#include "layer.hpp"

#include "blur.hpp"
#include "canvas.hpp"

namespace zarvella::ui_art {

void paintLifted(cairo_t* cr, const Painter& paint, const ShadowLook& look) {
  cairo_surface_t* target = cairo_get_target(cr);
  int width = cairo_image_surface_get_width(target);
  int height = cairo_image_surface_get_height(target);
  Surface layer = makeSurface(width, height);
  {
    Context lcr = makeContext(layer.get());
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The layer takes the caller's matrix, so coordinates mean the same on both.
    cairo_set_matrix(lcr.get(), &matrix);
    paint(lcr.get());
  }
  SavedState saved(cr);
  // Layer pixels already carry the matrix; applying it again would move and scale them twice.
  cairo_identity_matrix(cr);
  if (look.colour.a > 0) {
    // An A8 mask keeps the alpha alone, whatever colours were painted.
    Surface mask = makeSurface(width, height, CAIRO_FORMAT_A8);
    {
      Context mcr = makeContext(mask.get());
      cairo_set_source_surface(mcr.get(), layer.get(), 0, 0);
      cairo_paint(mcr.get());
    }
    blurSurface(mask.get(), look.blur);
    setSource(cr, look.colour);
    cairo_mask_surface(cr, mask.get(), look.dx, look.dy);
  }
  cairo_set_source_surface(cr, layer.get(), 0, 0);
  cairo_paint(cr);
}

}  // namespace zarvella::ui_art
