#include <algorithm>
#include <cmath>

#include "canvas.hpp"
#include "motion.hpp"
#include "paint.hpp"
#include "polygon.hpp"
#include "shadow.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// The sticker as it sits: a dark backing that covers the whole cell, so no corner of the car
// peeks between stickers, and a glossy rounded face on it.
void drawWholeSticker(cairo_t* cr, const ArtJob& job) {
  const Params& p = job.params;
  cairo_rectangle(cr, 0, 0, job.width, job.height);
  setSource(cr, p.colour("backing"));
  cairo_fill(cr);
  Box face = inset({0, 0, job.width, job.height}, 2);
  double radius = p.number("radius");
  SavedState saved(cr);
  roundedRect(cr, face, radius);
  Pattern paint = linearPattern(face.x, face.y, face.x + face.w, face.y + face.h);
  addStop(paint.get(), 0, lighten(p.colour("face"), 0.12));
  addStop(paint.get(), 1, p.colour("face_deep"));
  cairo_set_source(cr, paint.get());
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Fine diagonal ribs, then a small emblem: a star in a ring.
  cairo_set_line_width(cr, 2);
  for (double x = -face.h; x < face.w + face.h; x += 9) {
    cairo_move_to(cr, x, face.y + face.h + 2);
    cairo_line_to(cr, x + face.h, face.y - 2);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, p.number("pattern_alpha"));
  cairo_stroke(cr);
  double cx = centreX(face);
  double cy = centreY(face);
  double size = face.w * 0.2;
  Colour emblem = p.colour("emblem_colour");
  cairo_arc(cr, cx, cy + 1, size, 0, 2 * kPi);
  setSource(cr, {0, 0, 0, 0.25});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, size, 0, 2 * kPi);
  setSource(cr, emblem);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  starPath(cr, cx, cy + 0.5, size * 0.68, size * 0.3, 5);
  cairo_fill(cr);
  // The gloss: a sheen across the upper left and a bevel all round.
  cairo_move_to(cr, face.x, face.y);
  cairo_line_to(cr, face.x + face.w, face.y);
  cairo_line_to(cr, face.x + face.w, face.y + face.h * 0.18);
  cairo_line_to(cr, face.x, face.y + face.h * 0.62);
  cairo_close_path(cr);
  fillDown(cr, face, {1, 1, 1, 0.38 * p.number("gloss")}, {1, 1, 1, 0.04 * p.number("gloss")});
  Shape outline = [&](cairo_t* c) { roundedRect(c, face, radius); };
  innerShadow(cr, outline, {0, -2, 3, withAlpha(darken(p.colour("face_deep"), 0.5), 0.7)});
  innerShadow(cr, outline, {0, 2, 2, {1, 1, 1, 0.45}});
}

// Folds the bottom right corner back over the sticker along a line `fold` units in from the
// corner; curl shortens the folded flap, as paper that lifts off rather than lying flat.
void drawPeeledSticker(cairo_t* cr, const ArtJob& job, double fold) {
  const Params& p = job.params;
  Point corner{job.width, job.height};
  Point u{-std::sqrt(0.5), -std::sqrt(0.5)};  // from the corner into the sticker
  Point at{corner.x + u.x * fold, corner.y + u.y * fold};
  Polygon cell = roundedRectPoints({0, 0, job.width, job.height}, 0);
  Polygon left = keepSide(cell, at, u);
  {
    SavedState saved(cr);
    polygonPath(cr, left);
    cairo_clip(cr);
    drawWholeSticker(cr, job);
    Pattern shade = linearPattern(at.x, at.y, at.x + u.x * 14, at.y + u.y * 14);
    addStop(shade.get(), 0, {0, 0, 0, 0.45});
    addStop(shade.get(), 1, {0, 0, 0, 0});
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
  }
  Polygon lifted =
      keepSide(roundedRectPoints(inset({0, 0, job.width, job.height}, 2), p.number("radius")), at,
               {-u.x, -u.y});
  // The further the peel has gone, the tighter the lifted part rolls up, so its flap never covers
  // more than is left of the sticker.
  double leftOver = std::hypot(job.width, job.height) - fold;
  double curl = p.number("curl") * std::min(1.0, leftOver * 0.8 / fold);
  Polygon flap;
  for (Point q : lifted) {
    double a = (q.x - at.x) * u.x + (q.y - at.y) * u.y;  // below 0 on the lifted side
    flap.push_back({q.x - u.x * a * (1 + curl), q.y - u.y * a * (1 + curl)});
  }
  Shape flapShape = [&](cairo_t* c) { polygonPath(c, flap); };
  dropShadow(cr, flapShape, {2.5, 3.5, 5, {0, 0, 0, 0.5}});
  flapShape(cr);
  Colour back = p.colour("back_colour");
  double tip = fold * curl;
  Pattern paper = linearPattern(at.x, at.y, at.x + u.x * tip, at.y + u.y * tip);
  addStop(paper.get(), 0, darken(back, 0.32));
  addStop(paper.get(), 0.35, lighten(back, 0.4));
  addStop(paper.get(), 1, darken(back, 0.08));
  cairo_set_source(cr, paper.get());
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawSticker(cairo_t* cr, const ArtJob& job, int picture) {
  if (picture == 1) {
    drawWholeSticker(cr, job);
    return;
  }
  if (picture >= job.pictures) return;  // the last picture: peeled away, the cell clear
  const Params& p = job.params;
  double t = progress(picture, 2, job.pictures - 1);
  double share = p.number("peel_first") + (p.number("peel_last") - p.number("peel_first")) * t;
  drawPeeledSticker(cr, job, share * std::hypot(job.width, job.height));
}

}  // namespace

Style stickerStyle() {
  static constexpr FieldRule kFields[] = {
      {"face", FieldKind::Colour},
      {"face_deep", FieldKind::Colour},
      {"backing", FieldKind::Colour},
      {"radius", FieldKind::Number, 0, 40},
      {"pattern_alpha", FieldKind::Number, 0, 1},
      {"emblem_colour", FieldKind::Colour},
      {"gloss", FieldKind::Number, 0, 1},
      {"back_colour", FieldKind::Colour},
      {"peel_first", FieldKind::Number, 0.05, 0.95},
      {"peel_last", FieldKind::Number, 0.05, 0.95},
      {"curl", FieldKind::Number, 0.1, 1},
  };
  return {"sticker", kFields, drawSticker};
}

}  // namespace zarvella::ui_art
