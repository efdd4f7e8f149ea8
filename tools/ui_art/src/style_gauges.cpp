/*
 * Draws two kinds of gauge, a row of stars and a bar, whose filled part is worked out from the
 * picture number. Each lays down an empty version first and paints the filled share over it
 * through a clip, so a partly filled gauge is a cut of the full one. Rims come last within each
 * filled part, on top of the colour and gloss.
 */
#include <algorithm>
#include <cmath>

#include "canvas.hpp"
#include "paint.hpp"
#include "shadow.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// The empty star, the gold star and the shadow all take their outline from here, so they line up
// exactly.
void starShape(cairo_t* cr, double cx, double cy, double r) {
  starPath(cr, cx, cy, r, r * 0.5, 5);
}

void drawEmptyStar(cairo_t* cr, double cx, double cy, double r, const Params& p) {
  Shape star = [&](cairo_t* c) { starShape(c, cx, cy, r); };
  star(cr);
  fillDown(cr, {cx - r, cy - r, 2 * r, 2 * r}, lighten(p.colour("empty"), 0.08),
           darken(p.colour("empty"), 0.2));
  innerShadow(cr, star, {0, 2, 4, {0, 0, 0, 0.7}});
  // The path is laid again because innerShadow clears it.
  star(cr);
  setSource(cr, p.colour("empty_rim"));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A gold star, filled from its left up to `share` of its width.
void drawFullStar(cairo_t* cr, double cx, double cy, double r, double share, const Params& p) {
  SavedState saved(cr);
  // Cuts off the gold at its share. The box is 2 wider than the star on each side to leave room
  // for the rim: at r = 20 and share 0.5 it is 22 wide and ends at cx.
  cairo_rectangle(cr, cx - r - 2, cy - r - 4, (2 * r + 4) * share, 2 * r + 8);
  cairo_clip(cr);
  starShape(cr, cx, cy, r);
  fillDown(cr, {cx - r, cy - r, 2 * r, 2 * r}, p.colour("full_top"), p.colour("full_bottom"));
  starShape(cr, cx, cy, r);
  // Confines the gloss to the star; the path is then dropped so that only the gloss box gets
  // filled.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - r, cy - r, 2 * r, r * 0.95);
  fillDown(cr, {cx - r, cy - r, 2 * r, r}, {1, 1, 1, 0.55}, {1, 1, 1, 0.1});
  // Clips can only shrink, so the star clip is removed and the share box set again; otherwise the
  // outer half of the rim would be cut off. This also lifts any clip the caller had set while the
  // rim is drawn.
  cairo_reset_clip(cr);
  cairo_rectangle(cr, cx - r - 2, cy - r - 4, (2 * r + 4) * share, 2 * r + 8);
  cairo_clip(cr);
  starShape(cr, cx, cy, r);
  setSource(cr, p.colour("rim"));
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Picture p stands for (p-1) times points_per_picture; each star holds points_per_star.
void drawStarGauge(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  int stars = static_cast<int>(p.number("stars"));
  // With 5 points per picture and 20 per star, picture 8 gives 35 / 20 = 1.75: the first star is
  // full, the second is filled to 0.75 and the rest stay empty.
  double filled = std::min<double>(
      stars, (picture - 1) * p.number("points_per_picture") / p.number("points_per_star"));
  double step = job.width / stars;
  double r = std::min(step, job.height) * 0.44;
  double cy = job.height / 2 + 1;
  for (int i = 0; i < stars; ++i) {
    double cx = step * (i + 0.5);
    dropShadow(cr, [&](cairo_t* c) { starShape(c, cx, cy, r); }, {0, 2, 4, {0, 0, 0, 0.45}});
    drawEmptyStar(cr, cx, cy, r, p);
    double share = std::clamp(filled - i, 0.0, 1.0);
    if (share <= 0) continue;
    // Only a completely filled star glows, and the glow goes under its gold.
    if (share >= 1) paintGlow(cr, cx, cy, r * 1.2, withAlpha(p.colour("full_top"), 0.35));
    drawFullStar(cr, cx, cy, r, share, p);
  }
}

// Picture p fills (p-1)/(n-1) of the bar.
void drawBarGauge(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  // Picture 4 of 11 fills 0.3; a gauge with a single picture is shown full, which also avoids
  // dividing by zero.
  double share = job.pictures > 1 ? (picture - 1.0) / (job.pictures - 1) : 1;
  Box track{1.5, job.height * 0.2, job.width - 3, job.height * 0.6};
  paintWell(cr, track, track.h / 2, p.colour("track"));
  Box full = inset(track, 2.5);
  full.w *= share;
  if (full.w > 0.5) {
    SavedState saved(cr);
    Box whole = inset(track, 2.5);
    // Clipping to the whole bar's outline keeps a very short fill inside the rounded left end.
    roundedRect(cr, whole, whole.h / 2);
    cairo_clip(cr);
    roundedRect(cr, full, full.h / 2);
    // The gradient spans the whole bar, not the filled part, so a given place has the same colour
    // in each picture.
    Pattern fill = linearPattern(whole.x, 0, whole.x + whole.w, 0);
    addStop(fill.get(), 0, p.colour("fill_start"));
    addStop(fill.get(), 1, p.colour("fill_end"));
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    roundedRect(cr, {full.x + 1, full.y + 1, full.w - 2, full.h * 0.45}, full.h / 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5 * p.number("gloss"));
    cairo_fill(cr);
  }
  int pips = static_cast<int>(p.number("pips"));
  // Pips count the sections, not the marks: 4 draw 3 marks, and 0 or 1 draw none. Rounding x keeps
  // each mark on one pixel column.
  for (int i = 1; i < pips; ++i) {
    double x = track.x + track.w * i / pips;
    cairo_rectangle(cr, std::round(x), track.y + 3, 1, track.h - 6);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  roundedRect(cr, inset(track, 0.5), track.h / 2);
  setSource(cr, withAlpha(p.colour("rim"), 0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

Style starGaugeStyle() {
  // The lower limits of stars and points_per_star keep the divisions in drawStarGauge away from
  // zero.
  static constexpr FieldRule kFields[] = {
      {"full_top", FieldKind::Colour},
      {"full_bottom", FieldKind::Colour},
      {"rim", FieldKind::Colour},
      {"empty", FieldKind::Colour},
      {"empty_rim", FieldKind::Colour},
      {"stars", FieldKind::Number, 1, 10},
      {"points_per_picture", FieldKind::Number, 0.001, 100000},
      {"points_per_star", FieldKind::Number, 0.001, 100000},
  };
  return {"star_gauge", kFields, drawStarGauge};
}

Style barGaugeStyle() {
  static constexpr FieldRule kFields[] = {
      {"track", FieldKind::Colour},       {"fill_start", FieldKind::Colour},
      {"fill_end", FieldKind::Colour},    {"rim", FieldKind::Colour},
      {"gloss", FieldKind::Number, 0, 1}, {"pips", FieldKind::Number, 0, 50},
  };
  return {"bar_gauge", kFields, drawBarGauge};
}

}  // namespace zarvella::ui_art
