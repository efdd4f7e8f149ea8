/*
 * Paints a light bulb around 0,0 that fades from dim to lit as on goes from 0 to 1. The layers go
 * from back to front: glow and rays, glass with its outline, filament, highlight, and the metal
 * base last. Most colours are a mix of a dim and a lit one by the same on, so the parts change
 * together.
 */
#include <cmath>

#include "canvas.hpp"
#include "geometry.hpp"
#include "icons.hpp"

namespace zarvella::ui_art {

namespace {

// The right side mirrors the left around x 0. The closing line runs along y 20, where the base
// begins.
void glassPath(cairo_t* cr) {
  cairo_move_to(cr, -14, 20);
  cairo_curve_to(cr, -16, 8, -32, 0, -32, -16);
  cairo_curve_to(cr, -32, -36, -18, -48, 0, -48);
  cairo_curve_to(cr, 18, -48, 32, -36, 32, -16);
  cairo_curve_to(cr, 32, 0, 16, 8, 14, 20);
  cairo_close_path(cr);
}

void rays(cairo_t* cr, double on) {
  cairo_set_source_rgba(cr, 1, 0.93, 0.55, 0.9 * on);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    // Seven rays, 30 degrees apart, run from the left over the top to the right, because y grows
    // downward in cairo. Each goes from 40 to 49 units from the middle of the glass at 0,-16.
    double angle = kPi + i * kPi / 6;
    cairo_move_to(cr, 40 * std::cos(angle), -16 + 40 * std::sin(angle));
    cairo_line_to(cr, 49 * std::cos(angle), -16 + 49 * std::sin(angle));
  }
  cairo_stroke(cr);
}

void base(cairo_t* cr) {
  Pattern metal = linearPattern(-15, 0, 15, 0);
  addStop(metal.get(), 0, {0.55, 0.58, 0.64, 1});
  addStop(metal.get(), 0.4, {0.93, 0.94, 0.96, 1});
  addStop(metal.get(), 1, {0.45, 0.48, 0.54, 1});
  roundedRect(cr, {-15, 20, 30, 20}, 4);
  cairo_set_source(cr, metal.get());
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.25, 0.27, 0.32, 0.8);
  cairo_set_line_width(cr, 2.5);
  // Both lines of the thread are gathered in one path and drawn by the single stroke below.
  for (double y : {27.0, 33.0}) {
    cairo_move_to(cr, -14, y);
    cairo_line_to(cr, 14, y);
  }
  cairo_stroke(cr);
  roundedRect(cr, {-8, 39, 16, 8}, 4);
  cairo_set_source_rgb(cr, 0.3, 0.32, 0.37);
  cairo_fill(cr);
}

}  // namespace

void paintBulb(cairo_t* cr, double on) {
  // With on at 0 the glow and rays are left out altogether; above that their opacity grows with
  // on. They come first so that the glass covers the inner part of the glow.
  if (on > 0) {
    Pattern glow = radialPattern(0, -16, 10, 62);
    addStop(glow.get(), 0, {1, 0.9, 0.45, 0.75 * on});
    // Fully transparent at the outer stop, so the disc filled below shows no hard edge.
    addStop(glow.get(), 1, {1, 0.8, 0.3, 0});
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, 0, -16, 62, 0, 2 * kPi);
    cairo_fill(cr);
    rays(cr, on);
  }
  Colour litCore{1, 0.99, 0.88, 1};
  Colour litEdge{1, 0.68, 0.05, 1};
  Colour dimCore{0.88, 0.9, 0.93, 1};
  Colour dimEdge{0.5, 0.54, 0.6, 1};
  Pattern glass = radialPattern(-8, -26, 2, 46);
  addStop(glass.get(), 0, mix(dimCore, litCore, on));
  addStop(glass.get(), 0.55, mix(lighten(dimEdge, 0.3), {1, 0.85, 0.3, 1}, on));
  addStop(glass.get(), 1, mix(dimEdge, litEdge, on));
  glassPath(cr);
  cairo_set_source(cr, glass.get());
  // Keeps the path, so the outline is stroked along the very shape that was filled.
  cairo_fill_preserve(cr);
  setSource(cr, mix({0.35, 0.38, 0.44, 1}, {0.78, 0.42, 0, 1}, on));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The filament, glowing while lit.
  cairo_move_to(cr, -8, 18);
  // The filament is two upright legs joined by a curve at the top, left open at the bottom.
  cairo_line_to(cr, -8, -8);
  cairo_curve_to(cr, -4, -18, 4, -18, 8, -8);
  cairo_line_to(cr, 8, 18);
  setSource(cr, mix({0.4, 0.42, 0.48, 0.8}, {0.85, 0.35, 0, 0.9}, on));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The circle is squashed and tilted into an oval highlight. Restoring before the fill ends the
  // transform but keeps the path, because cairo stores the points already transformed.
  cairo_save(cr);
  cairo_translate(cr, -14, -30);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
  // Drawn last to cover the lower edge of the glass outline, which is centred on y 20 where the
  // base starts.
  base(cr);
}

}  // namespace zarvella::ui_art
