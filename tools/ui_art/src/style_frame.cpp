/*
 * Draws a metal frame around a rectangular hole that is left transparent. The same even-odd idea
 * is used twice: first to clip the shadow out of the hole, then to fill the ring between the outer
 * box and the hole. Two thin lines finish the outer and inner edges.
 */
#include "canvas.hpp"
#include "shadow.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// A metal rim around the hole the car picture shows through; the hole stays clear.
void drawFrame(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  std::vector<Box> holes = p.boxes("hole");
  // Only the first box in the recipe counts; without one the hole is the whole art less 10 units
  // on each side.
  Box hole = holes.empty() ? inset({0, 0, job.width, job.height}, 10)
                           : resolvePlace(holes.front(), job.width, job.height);
  double rim = p.number("rim_width");
  Box outer{hole.x - rim, hole.y - rim, hole.w + 2 * rim, hole.h + 2 * rim};
  double radius = p.number("radius");
  Shape ring = [&](cairo_t* c) {
    roundedRect(c, outer, radius);
    cairo_rectangle(c, hole.x, hole.y, hole.w, hole.h);
    // Needed because both outlines may run the same way round, and the default winding rule would
    // then fill the hole. The rule stays set on the context until its state is restored.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
  };
  {
    // A drop shadow is a filled shape, so without this clip it would darken the hole. The scope
    // ends the clip before the metal is drawn.
    SavedState saved(cr);
    cairo_rectangle(cr, 0, 0, job.width, job.height);
    cairo_rectangle(cr, hole.x, hole.y, hole.w, hole.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    dropShadow(cr, [&](cairo_t* c) { roundedRect(c, outer, radius); },
               {0, 1.5, p.number("shadow_blur"), {0, 0, 0, p.number("shadow_opacity")}});
  }
  SavedState saved(cr);
  ring(cr);
  Pattern metal = linearPattern(outer.x, outer.y, outer.x + outer.w * 0.35, outer.y + outer.h);
  Colour light = p.colour("rim_light");
  Colour dark = p.colour("rim_dark");
  addStop(metal.get(), 0, lighten(light, 0.3));
  addStop(metal.get(), 0.3, dark);
  addStop(metal.get(), 0.55, light);
  addStop(metal.get(), 0.8, dark);
  addStop(metal.get(), 1, lighten(light, 0.1));
  cairo_set_source(cr, metal.get());
  cairo_fill(cr);
  // Half a unit in, so the line of width 1 lies wholly on the rim.
  roundedRect(cr, inset(outer, 0.5), radius);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Half a unit out for the same reason: with the hole at x = 20 the line covers 19 to 20 and
  // leaves the hole clear.
  cairo_rectangle(cr, hole.x - 0.5, hole.y - 0.5, hole.w + 1, hole.h + 1);
  setSource(cr, darken(dark, 0.6));
  cairo_stroke(cr);
}

}  // namespace

Style frameStyle() {
  static constexpr FieldRule kFields[] = {
      {"rim_light", FieldKind::Colour},          {"rim_dark", FieldKind::Colour},
      {"rim_width", FieldKind::Number, 1, 40},   {"hole", FieldKind::Boxes},
      {"radius", FieldKind::Number, 0, 60},      {"shadow_opacity", FieldKind::Number, 0, 1},
      {"shadow_blur", FieldKind::Number, 0, 20},
  };
  return {"frame", kFields, drawFrame};
}

}  // namespace zarvella::ui_art
