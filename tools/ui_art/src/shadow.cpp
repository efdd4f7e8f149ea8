/*
 * Draws soft shadows by filling a shape on an alpha-only mask, blurring that mask and painting a
 * colour through it onto the caller's context. Both entry points first measure where the shape
 * lands in device pixels, so the mask covers little more than that area. They clear the context's
 * current path, so a caller has to lay its own path afterwards.
 */
#include "shadow.hpp"

#include <algorithm>
#include <cmath>

#include "blur.hpp"
#include "canvas.hpp"

namespace zarvella::ui_art {

namespace {

// Where the shape lands on the device, widened by the blur.
struct DeviceArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

DeviceArea deviceArea(cairo_t* cr, const Shape& shape, double blur) {
  cairo_new_path(cr);
  shape(cr);
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  double xs[] = {x1, x2, x1, x2};
  double ys[] = {y1, y1, y2, y2};
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  // All four corners are transformed because under a rotated matrix the outermost point can come
  // from a different corner.
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    left = std::min(left, xs[i]);
    right = std::max(right, xs[i]);
    top = std::min(top, ys[i]);
    bottom = std::max(bottom, ys[i]);
  }
  // Room for the blur to spread: a blur of 3 gives 8 pixels on each side.
  int pad = static_cast<int>(std::ceil(blur * 2)) + 2;
  DeviceArea area;
  area.x = static_cast<int>(std::floor(left)) - pad;
  area.y = static_cast<int>(std::floor(top)) - pad;
  area.w = static_cast<int>(std::ceil(right)) + pad - area.x;
  area.h = static_cast<int>(std::ceil(bottom)) + pad - area.y;
  return area;
}

// A context on the mask that draws in the same place as cr does on its device.
Context maskContext(cairo_t* cr, cairo_surface_t* mask, const DeviceArea& area) {
  Context mcr = makeContext(mask);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // Device point (area.x, area.y) becomes mask pixel (0, 0), while scale and rotation carry over
  // unchanged.
  matrix.x0 -= area.x;
  matrix.y0 -= area.y;
  cairo_set_matrix(mcr.get(), &matrix);
  return mcr;
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, const DeviceArea& area, const ShadowLook& look,
               double dx, double dy) {
  SavedState saved(cr);
  // With the identity matrix dx and dy count device pixels however the drawing is scaled; the clip
  // on cr still applies.
  cairo_identity_matrix(cr);
  setSource(cr, look.colour);
  cairo_mask_surface(cr, mask, area.x + dx, area.y + dy);
}

}  // namespace

void dropShadow(cairo_t* cr, const Shape& shape, const ShadowLook& look) {
  DeviceArea area = deviceArea(cr, shape, look.blur);
  if (area.w <= 0 || area.h <= 0) return;
  Surface mask = makeSurface(area.w, area.h, CAIRO_FORMAT_A8);
  {
    Context mcr = maskContext(cr, mask.get(), area);
    shape(mcr.get());
    cairo_fill(mcr.get());
  }
  blurSurface(mask.get(), look.blur);
  paintMask(cr, mask.get(), area, look, look.dx, look.dy);
}

// Fills the mask outside the shape, so the blur bleeds shade inward across the edge and the clip
// keeps only that part. The area also grows by the offset; otherwise the moved mask's border could
// slide into the shape and leave a strip unshaded.
void innerShadow(cairo_t* cr, const Shape& shape, const ShadowLook& look) {
  DeviceArea area =
      deviceArea(cr, shape, look.blur + std::max(std::abs(look.dx), std::abs(look.dy)));
  if (area.w <= 0 || area.h <= 0) return;
  Surface mask = makeSurface(area.w, area.h, CAIRO_FORMAT_A8);
  {
    Context mcr = maskContext(cr, mask.get(), area);
    cairo_set_source_rgba(mcr.get(), 0, 0, 0, 1);
    cairo_paint(mcr.get());
    cairo_set_operator(mcr.get(), CAIRO_OPERATOR_CLEAR);
    shape(mcr.get());
    cairo_fill(mcr.get());
  }
  blurSurface(mask.get(), look.blur);
  SavedState saved(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  paintMask(cr, mask.get(), area, look, look.dx, look.dy);
}

}  // namespace zarvella::ui_art
