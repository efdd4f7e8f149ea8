/*
 * Draws a car from the side with fixed curves, fitted to any box. Both entry points save the state
 * and call toBox first, so the helpers can work in frame coordinates. carBodyPath only leaves an
 * outline for its caller, while paintCar fills the body, then windows and a light line over it,
 * and the wheels last.
 */
#include "car_silhouette.hpp"

#include "canvas.hpp"

namespace zarvella::ui_art {

namespace {

// The car is drawn in a frame of -50..50 by -20..20.
void toBox(cairo_t* cr, Box box) {
  // The origin must move before scaling, or the offset would be scaled too. The point -50, -20
  // lands on the box's top left corner; a box not shaped 100 to 40 stretches the car.
  cairo_translate(cr, box.x + box.w / 2, box.y + box.h / 2);
  cairo_scale(cr, box.w / 100, box.h / 40);
}

void bodyOutline(cairo_t* cr) {
  cairo_move_to(cr, -48, 9);
  cairo_line_to(cr, -50, 1);
  cairo_curve_to(cr, -49.5, -4, -47, -6.5, -42, -7.5);
  cairo_line_to(cr, -30, -9);
  cairo_curve_to(cr, -22, -15.5, -12, -18, 0, -18);
  cairo_curve_to(cr, 8, -18, 13, -16, 22, -10);
  cairo_curve_to(cr, 34, -8.5, 44, -7, 48.5, -3.5);
  cairo_curve_to(cr, 50.5, -1, 50.5, 4, 49, 9);
  cairo_line_to(cr, 41.5, 9);
  // Running backwards from 0 to pi takes the arc upwards, cutting a wheel arch from x 41.5 to 20.5
  // into the lower edge.
  cairo_arc_negative(cr, 31, 9, 10.5, 0, kPi);
  cairo_line_to(cr, -18, 9);
  cairo_arc_negative(cr, -28.5, 9, 10.5, 0, kPi);
  cairo_close_path(cr);
}

void windows(cairo_t* cr) {
  cairo_move_to(cr, -25, -9.6);
  cairo_curve_to(cr, -18, -14.5, -10, -16.4, -1, -16.4);
  cairo_line_to(cr, -1, -9.8);
  cairo_close_path(cr);
  cairo_move_to(cr, 2, -16.4);
  cairo_curve_to(cr, 9, -16.3, 13, -14.5, 18.5, -10);
  cairo_line_to(cr, 2, -9.8);
  cairo_close_path(cr);
}

void wheel(cairo_t* cr, double x, const CarLook& look) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, 10, 8.6, 0, 2 * kPi);
  setSource(cr, look.wheels);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, 10, 4.4, 0, 2 * kPi);
  setSource(cr, mix(look.body, look.wheels, 0.35));
  cairo_fill(cr);
}

}  // namespace

void carBodyPath(cairo_t* cr, Box box) {
  cairo_save(cr);
  toBox(cr, box);
  bodyOutline(cr);
  // Without a new sub-path, a line would join the body to the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 31, 10, 8.6, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -28.5, 10, 8.6, 0, 2 * kPi);
  // Restoring keeps the path but drops the scaling, so the caller's line width isn't stretched.
  cairo_restore(cr);
}

void paintCar(cairo_t* cr, Box box, const CarLook& look) {
  SavedState saved(cr);
  toBox(cr, box);
  bodyOutline(cr);
  // Reaches past the body, whose top is at -18 and lower edge at 9, so neither end colour shows in
  // full.
  Pattern paint = linearPattern(0, -22, 0, 10);
  addStop(paint.get(), 0, lighten(look.body, 0.35));
  addStop(paint.get(), 0.55, look.body);
  addStop(paint.get(), 1, darken(look.body, 0.3));
  cairo_set_source(cr, paint.get());
  cairo_fill(cr);
  windows(cr);
  setSource(cr, look.windows);
  cairo_fill(cr);
  cairo_move_to(cr, -44, -3);
  cairo_line_to(cr, 44, -2);
  // Follows the body's alpha, so a faint car gets an equally faint line.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * look.body.a);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  wheel(cr, -28.5, look);
  wheel(cr, 31, look);
}

}  // namespace zarvella::ui_art
