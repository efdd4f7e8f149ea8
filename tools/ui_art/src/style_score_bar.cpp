/*
 * Draws a bar across the full width with a gold strip along its foot, then sets the wells into it.
 * The sheen, top highlight and gold glow go on before the wells, so the wells cover them. One well
 * can be picked out by number with a gold outline, while the others get a faint white one.
 */
#include "canvas.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void drawScoreBar(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  double edge = 4;
  // The bar gives up 4 units at the bottom for the gold strip, which starts at bar.h.
  Box bar{0, 0, job.width, job.height - edge};
  cairo_rectangle(cr, bar.x, bar.y, bar.w, bar.h);
  fillDown(cr, bar, p.colour("face_top"), p.colour("face_bottom"));
  cairo_rectangle(cr, 0, 0, bar.w, bar.h * 0.48);
  // Gloss scales both ends of the sheen: 0.5 gives 0.07 fading to 0.015, and 0 leaves none.
  fillDown(cr, {0, 0, bar.w, bar.h * 0.48}, {1, 1, 1, 0.14 * p.number("gloss")},
           {1, 1, 1, 0.03 * p.number("gloss")});
  cairo_rectangle(cr, 0, 0, bar.w, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
  Colour gold = p.colour("edge");
  cairo_rectangle(cr, 0, bar.h, job.width, edge);
  fillDown(cr, {0, bar.h, job.width, edge}, lighten(gold, 0.3), darken(gold, 0.3));
  cairo_rectangle(cr, 0, bar.h - 6, job.width, 6);
  fillDown(cr, {0, bar.h - 6, job.width, 6}, withAlpha(gold, 0), withAlpha(gold, 0.35));
  int index = 0;
  // Wells count from 1 in list order, so 2 marks the second, while 0 or a number past the end
  // marks none.
  int accent = static_cast<int>(p.number("accent_well"));
  for (Box place : p.boxes("wells")) {
    Box well = resolvePlace(place, job.width, job.height);
    ++index;
    paintWell(cr, well, 10, p.colour("well_colour"));
    roundedRect(cr, inset(well, 0.75), 10);
    setSource(cr, index == accent ? withAlpha(gold, 0.8) : Colour{1, 1, 1, 0.08});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

}  // namespace

Style scoreBarStyle() {
  static constexpr FieldRule kFields[] = {
      {"face_top", FieldKind::Colour},
      {"face_bottom", FieldKind::Colour},
      {"edge", FieldKind::Colour},
      {"gloss", FieldKind::Number, 0, 1},
      {"wells", FieldKind::Boxes},
      {"well_colour", FieldKind::Colour},
      {"accent_well", FieldKind::Number, 0, 100},
  };
  return {"score_bar", kFields, drawScoreBar};
}

}  // namespace zarvella::ui_art
