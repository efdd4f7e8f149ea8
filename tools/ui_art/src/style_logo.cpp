#include "canvas.hpp"
#include "logo.hpp"
#include "motion.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void drawLogo(cairo_t* cr, const ArtJob& job, int) {
  Box box = inset({0, 0, job.width, job.height}, job.height * 0.03);
  paintLogo(cr, box, logoLook(job.params));
}

// The boot splash: the logo is uncovered from the left behind a bright edge, a glint runs over
// the finished letters, and from full_from on the logo stands still.
void drawSplash(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  int revealEnd = static_cast<int>(p.number("reveal_until"));
  int fullFrom = static_cast<int>(p.number("full_from"));
  double reveal = smoothstep(0, 1, progress(picture, 1, revealEnd));
  Box box{job.width * 0.08, job.height * 0.2, job.width * 0.84, job.height * 0.6};
  Colour light = p.colour("sweep");
  {
    // An oval halo that has faded out before the edges of the picture.
    SavedState saved(cr);
    cairo_translate(cr, job.width / 2, job.height / 2);
    cairo_scale(cr, job.width / job.height, 1);
    paintGlow(cr, 0, 0, job.height * 0.5, withAlpha(p.colour("halo"), p.colour("halo").a * reveal));
  }
  Surface logo = makeSurface(static_cast<int>(job.width + 1), static_cast<int>(job.height + 1));
  {
    Context lcr = makeContext(logo.get());
    paintLogo(lcr.get(), box, logoLook(p));
  }
  double soft = job.width * 0.12;
  double edge = -soft + (job.width + 2 * soft) * reveal;
  if (picture >= fullFrom) {
    cairo_set_source_surface(cr, logo.get(), 0, 0);
    cairo_paint(cr);
    return;
  }
  Pattern uncover = linearPattern(edge - soft, 0, edge, 0);
  addStop(uncover.get(), 0, {0, 0, 0, 1});
  addStop(uncover.get(), 1, {0, 0, 0, 0});
  cairo_set_source_surface(cr, logo.get(), 0, 0);
  cairo_mask(cr, uncover.get());
  // The light: a bright band on the uncovering edge, then a glint crossing the letters.
  double glint = progress(picture, revealEnd + 1, fullFrom - 1);
  double x = picture <= revealEnd ? edge - soft * 0.4 : -soft + (job.width + 2 * soft) * glint;
  double strength = picture <= revealEnd ? 1.0 : 0.85;
  Pattern band = linearPattern(x - soft * 0.6, 0, x + soft * 0.6, 0);
  addStop(band.get(), 0, withAlpha(light, 0));
  addStop(band.get(), 0.5, withAlpha(light, strength));
  addStop(band.get(), 1, withAlpha(light, 0));
  cairo_set_source(cr, band.get());
  cairo_mask_surface(cr, logo.get(), 0, 0);
  if (picture <= revealEnd && reveal > 0 && reveal < 1) {
    cairo_save(cr);
    cairo_translate(cr, x, job.height * 0.52);
    cairo_scale(cr, 0.25, 1);
    paintGlow(cr, 0, 0, job.height * 0.4, withAlpha(light, 0.45));
    cairo_restore(cr);
  }
}

}  // namespace

Style logoStyle() {
  return {"logo", kLogoFields, drawLogo};
}

Style splashStyle() {
  static constexpr FieldRule kFields[] = {
      kLogoFields[0],
      kLogoFields[1],
      kLogoFields[2],
      kLogoFields[3],
      kLogoFields[4],
      kLogoFields[5],
      kLogoFields[6],
      kLogoFields[7],
      kLogoFields[8],
      {"sweep", FieldKind::Colour},
      {"halo", FieldKind::Colour},
      {"reveal_until", FieldKind::Number, 1, 1000},
      {"full_from", FieldKind::Number, 1, 1000},
  };
  return {"splash", kFields, drawSplash};
}

}  // namespace zarvella::ui_art
