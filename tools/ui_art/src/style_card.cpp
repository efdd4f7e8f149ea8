/*
 * Draws a paper card with a coloured rim, a drop shadow and an optional icon in its top left
 * corner. The rim is a full rounded box with a smaller sheet laid over it, and everything after
 * the sheet is clipped to the paper. Grain comes before the inner shadow, so the shade at the
 * edges falls over the flecks and lines too.
 */
#include "canvas.hpp"
#include "icons.hpp"
#include "layer.hpp"
#include "paint.hpp"
#include "random.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// Faint flecks and ruled lines, so the card reads as paper.
void drawPaperGrain(cairo_t* cr, Box paper, const Params& p) {
  // The fixed seed repeats the same grain each time a card of the same size is drawn.
  Random random(7);
  Colour fleck = withAlpha(darken(p.colour("paper_bottom"), 0.4), 0.12);
  setSource(cr, fleck);
  // One fleck for every 90 square units: a sheet of 300 by 180 gets 600. They share one fill, so
  // overlapping flecks don't darken twice.
  int flecks = static_cast<int>(paper.w * paper.h / 90);
  for (int i = 0; i < flecks; ++i) {
    cairo_rectangle(cr, paper.x + random.next() * paper.w, paper.y + random.next() * paper.h, 1, 1);
  }
  cairo_fill(cr);
  double alpha = p.number("lines_alpha");
  if (alpha <= 0) return;
  cairo_set_line_width(cr, 1);
  for (double y = paper.y + 28; y < paper.y + paper.h - 10; y += 26) {
    // The half unit centres a line of width 1 on a single pixel row when paper.y is whole.
    cairo_move_to(cr, paper.x + 14, y + 0.5);
    cairo_line_to(cr, paper.x + paper.w - 14, y + 0.5);
  }
  setSource(cr, withAlpha(darken(p.colour("rim"), 0.2), alpha));
  cairo_stroke(cr);
}

void drawCard(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  double margin = std::max(2.0, p.number("shadow_blur") * 0.7);
  double offset = p.number("shadow_offset");
  // The shadow falls downward, so its offset is taken from the bottom only.
  Box body{margin, margin, job.width - 2 * margin, job.height - 2 * margin - offset};
  double radius = p.number("radius");
  Shape outline = [&](cairo_t* c) { roundedRect(c, body, radius); };
  dropShadow(cr, outline,
             {0, offset, p.number("shadow_blur"), {0, 0, 0, p.number("shadow_opacity")}});
  roundedRect(cr, body, radius);
  fillDown(cr, body, lighten(p.colour("rim"), 0.2), darken(p.colour("rim"), 0.2));
  Box paper = inset(body, 3);
  // Taking the inset off the radius keeps the two corners concentric and the rim evenly 3 wide
  // around them.
  Shape sheet = [&](cairo_t* c) { roundedRect(c, paper, radius - 3); };
  SavedState saved(cr);
  sheet(cr);
  fillDown(cr, paper, p.colour("paper_top"), p.colour("paper_bottom"));
  sheet(cr);
  cairo_clip(cr);
  drawPaperGrain(cr, paper, p);
  innerShadow(cr, sheet, {0, 2, 12, withAlpha(darken(p.colour("rim"), 0.3), 0.45)});
  std::string icon = p.choice("icon");
  if (icon != "none") {
    // Two fifths of the paper's height, up to 44: a height of 90 gives 36, with the centre about
    // 22 from the left and top.
    double size = std::min(44.0, paper.h * 0.4);
    double cx = paper.x + size * 0.62;
    double cy = paper.y + size * 0.62;
    paintLifted(cr,
                [&](cairo_t* c) {
                  paintIcon(c, icon, cx, cy, size, {p.colour("rim"), 1});
                },
                {0, 1.5, 3, {0.3, 0.2, 0.05, 0.35}});
  }
}

}  // namespace

Style cardStyle() {
  static constexpr FieldRule kFields[] = {
      {"paper_top", FieldKind::Colour},
      {"paper_bottom", FieldKind::Colour},
      {"rim", FieldKind::Colour},
      {"radius", FieldKind::Number, 0, 100},
      {"shadow_opacity", FieldKind::Number, 0, 1},
      {"shadow_blur", FieldKind::Number, 0, 40},
      {"shadow_offset", FieldKind::Number, 0, 30},
      {"lines_alpha", FieldKind::Number, 0, 1},
      {"icon", FieldKind::Choice, 0, 0, "none bulb star trophy"},
  };
  return {"card", kFields, drawCard};
}

}  // namespace zarvella::ui_art
