/*
 * Paints a golden trophy around 0,0 in fixed colours, whatever source the caller had set. The
 * handles go first, the cup with its stem and foot is filled and outlined over them, and a pale
 * star is placed on the cup last.
 */
#include "canvas.hpp"
#include "geometry.hpp"
#include "icons.hpp"

namespace zarvella::ui_art {

namespace {

void cupPath(cairo_t* cr) {
  cairo_move_to(cr, -30, -40);
  cairo_line_to(cr, 30, -40);
  cairo_line_to(cr, 30, -20);
  cairo_curve_to(cr, 30, 2, 16, 14, 0, 16);
  cairo_curve_to(cr, -16, 14, -30, 2, -30, -20);
  cairo_close_path(cr);
  // Stem and foot reach 1 or 2 units into the part above them, so the fill shows no gap between
  // the pieces.
  cairo_rectangle(cr, -6, 14, 12, 14);
  roundedRect(cr, {-22, 27, 44, 11}, 3);
  roundedRect(cr, {-30, 37, 60, 10}, 3);
}

void handles(cairo_t* cr, Colour colour) {
  setSource(cr, colour);
  cairo_set_line_width(cr, 7);
  cairo_arc_negative(cr, -30, -22, 13, kPi / 2, -kPi / 2);
  cairo_stroke(cr);
  cairo_arc(cr, 30, -22, 13, -kPi / 2, kPi / 2);
  cairo_stroke(cr);
}

}  // namespace

void paintTrophy(cairo_t* cr) {
  Colour rim{0.62, 0.36, 0.02, 1};
  handles(cr, rim);
  handles(cr, {1, 0.78, 0.2, 1});
  Pattern gold = linearPattern(-30, 0, 30, 0);
  addStop(gold.get(), 0, {0.96, 0.62, 0.08, 1});
  // The brightest stop lies left of the middle, like light falling on a round cup.
  addStop(gold.get(), 0.35, {1, 0.93, 0.55, 1});
  addStop(gold.get(), 0.6, {1, 0.78, 0.2, 1});
  addStop(gold.get(), 1, {0.85, 0.5, 0.04, 1});
  cupPath(cr);
  cairo_set_source(cr, gold.get());
  // The path is kept for the dark outline stroked next.
  cairo_fill_preserve(cr);
  setSource(cr, rim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  starPath(cr, 0, -16, 14, 6, 5);
  cairo_set_source_rgba(cr, 1, 1, 0.92, 0.95);
  cairo_fill(cr);
}

}  // namespace zarvella::ui_art
