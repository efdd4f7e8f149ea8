#include <algorithm>

#include "canvas.hpp"
#include "icons.hpp"
#include "layer.hpp"
#include "motion.hpp"
#include "paint.hpp"
#include "shadow.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// The badge of picture n, at full opacity.
void drawBadge(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  int pop = static_cast<int>(p.number("pop_pictures"));
  double t = std::min(1.0, picture / static_cast<double>(pop));
  double scale = popOut(t, p.number("overshoot"));
  double cx = job.width / 2;
  double cy = job.height / 2;
  double r = std::min(job.width, job.height) * 0.34;
  double burst = progress(picture, 2, pop + 3);
  if (burst > 0 && burst < 1) {
    cairo_arc(cr, cx, cy, r * (1 + 0.4 * burst), 0, 2 * kPi);
    setSource(cr, withAlpha(lighten(p.colour("face"), 0.5), 0.8 * (1 - burst)));
    cairo_set_line_width(cr, 6 * (1 - burst) + 1);
    cairo_stroke(cr);
  }
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  Shape disc = [&](cairo_t* c) { cairo_arc(c, 0, 0, r, 0, 2 * kPi); };
  dropShadow(cr, disc, {0, 4 * scale, 8 * scale, {0, 0, 0, 0.5}});
  disc(cr);
  setSource(cr, p.colour("ring"));
  cairo_fill(cr);
  Colour face = p.colour("face");
  cairo_arc(cr, 0, 0, r * 0.88, 0, 2 * kPi);
  fillDown(cr, {-r, -r, 2 * r, 2 * r}, lighten(face, 0.3), darken(face, 0.2));
  cairo_save(cr);
  cairo_scale(cr, 1, 0.6);
  cairo_arc(cr, 0, -r * 0.55, r * 0.68, 0, 2 * kPi);
  cairo_restore(cr);
  fillDown(cr, {-r, -r, 2 * r, r}, {1, 1, 1, 0.5}, {1, 1, 1, 0.05});
  paintLifted(
      cr,
      [&](cairo_t* c) {
        paintIcon(c, p.choice("symbol"), 0, r * 0.02, r * 1.05, {p.colour("symbol_colour"), 1});
      },
      {0, 2 * scale, 4 * scale, withAlpha(darken(face, 0.7), 0.6)});
}

// A round badge with a tick or a cross that pops in: it grows past its size over the first
// pop_pictures and settles, a ring of light spreading from it; from fade_from on it fades
// away, and the last picture is empty, so a mark that has played never hides the car.
void drawMark(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  int fadeFrom = static_cast<int>(p.number("fade_from"));
  if (fadeFrom > 0 && picture >= job.pictures) return;
  double opacity = fadeFrom > 0 ? 1 - progress(picture, fadeFrom, job.pictures) : 1;
  cairo_push_group(cr);
  drawBadge(cr, job, picture);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, opacity);
}

}  // namespace

Style markStyle() {
  static constexpr FieldRule kFields[] = {
      {"face", FieldKind::Colour},
      {"ring", FieldKind::Colour},
      {"symbol", FieldKind::Choice, 0, 0, "tick cross"},
      {"symbol_colour", FieldKind::Colour},
      {"pop_pictures", FieldKind::Number, 1, 100},
      {"overshoot", FieldKind::Number, 0, 4},
      {"fade_from", FieldKind::Number, 0, 1000},
  };
  return {"mark", kFields, drawMark};
}

}  // namespace zarvella::ui_art
