/*
 * Covers the picture with one colour, then darkens it towards the corners.
 */
#include <cmath>

#include "canvas.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void drawShade(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  setSource(cr, p.colour("colour"));
  cairo_paint(cr);
  // The corners lie at 0.5 of the diagonal, inside this radius, so they stay below full strength.
  // At 300 by 400 the shading runs from 90 to 300 and a corner at 250 gets about 0.76 of the
  // vignette value.
  double radius = std::hypot(job.width, job.height) * 0.6;
  Pattern vignette = radialPattern(job.width / 2, job.height / 2, radius * 0.3, radius);
  addStop(vignette.get(), 0, {0, 0, 0, 0});
  addStop(vignette.get(), 1, {0, 0, 0, p.number("vignette")});
  cairo_set_source(cr, vignette.get());
  cairo_paint(cr);
}

}  // namespace

Style shadeStyle() {
  static constexpr FieldRule kFields[] = {
      {"colour", FieldKind::Colour},
      {"vignette", FieldKind::Number, 0, 1},
  };
  return {"shade", kFields, drawShade};
}

}  // namespace zarvella::ui_art
