/*
 * Paints the soft shadow under a car: one wide, faint ellipse for the body, then a thin, darker
 * one under each wheel. All of them are centred on y = 0.
 */
#include <algorithm>
#include <numbers>

#include "car_drawing.hpp"

namespace zarvella::art {

namespace {

void soft_ellipse(cairo_t* cr, double x, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, 0.0);
  // Scaling turns the unit circle and its gradient into an ellipse together, so the fade reaches
  // zero exactly at the edge.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace

void draw_car_shadow(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  double left = 1e9;
  double right = -1e9;
  for (const Point& p : body_points(c)) {
    left = std::min(left, p.x);
    // Half the car's width, turned by the view, extends the right end. A width of 1.8 and a sine
    // of 0.3 add 0.27.
    right = std::max(right, p.x + c.view.width() * c.view.sin() * 0.5);
  }
  // A factor of 0.62 instead of 0.5 lets the shadow spread 12 percent of the span past both ends.
  soft_ellipse(c.cr, (left + right) / 2, (right - left) * 0.62, 0.2, 0.38);
  for (const PlacedWheel& w : wheels) {
    soft_ellipse(c.cr, w.centre.x, w.radius * 1.05, 0.05, w.far ? 0.4 : 0.7);
  }
}

}  // namespace zarvella::art
