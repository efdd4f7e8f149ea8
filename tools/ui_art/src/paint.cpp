/*
 * Fills shapes with gradients that follow the shape's own box or radius; paintWell builds on
 * fillDown and adds an inner shadow.
 */
#include "paint.hpp"

#include "canvas.hpp"
#include "shadow.hpp"

namespace zarvella::ui_art {

void fillDown(cairo_t* cr, Box box, Colour top, Colour bottom) {
  Pattern gradient = linearPattern(0, box.y, 0, box.y + box.h);
  addStop(gradient.get(), 0, top);
  addStop(gradient.get(), 1, bottom);
  cairo_set_source(cr, gradient.get());
  cairo_fill(cr);
}

void paintGlow(cairo_t* cr, double cx, double cy, double radius, Colour colour) {
  Pattern glow = radialPattern(cx, cy, 0, radius);
  addStop(glow.get(), 0, colour);
  // Alpha falls fast near the middle: 0.8 at the centre is 0.36 at 45% of the radius.
  addStop(glow.get(), 0.45, withAlpha(colour, colour.a * 0.45));
  addStop(glow.get(), 1, withAlpha(colour, 0));
  cairo_set_source(cr, glow.get());
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
}

void paintWell(cairo_t* cr, Box box, double radius, Colour colour) {
  SavedState saved(cr);
  // This light copy sits one unit lower, so the well painted over it leaves just a thin bright
  // line at the bottom.
  roundedRect(cr, shifted(box, 0, 1), radius);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
  roundedRect(cr, box, radius);
  fillDown(cr, box, darken(colour, 0.25), colour);
  Shape outline = [&](cairo_t* c) { roundedRect(c, box, radius); };
  innerShadow(cr, outline, {0, 2.5, 5, {0, 0, 0, 0.65}});
}

}  // namespace zarvella::ui_art
