/*
 * Places the wheels on the picture and draws them in two passes, one for those the body partly
 * hides and one for those in front of it. place_wheels builds the list, and its far and covered
 * flags decide which pass takes each wheel, so every wheel it returns is drawn exactly once.
 */
#include "car_drawing.hpp"
#include "wheel_art.hpp"

namespace zarvella::art {

namespace {

void add_axle(const CarContext& c, std::vector<PlacedWheel>& out, double x, bool single,
              Arch arch) {
  const Wheels& w = c.recipe.wheels;
  const double r = w.look.diameter / 2;
  const double width = c.view.width();
  // A single wheel sits on the centre line and counts as covered whatever arch was asked for.
  if (single) {
    out.push_back({c.view.side_at_depth(x, r, width / 2), r, false, true, Arch::Covered});
    return;
  }
  // With a width of 1.8 and a track of 1.5, the far wheel lies at depth 1.65 and the near one at
  // 0.15.
  out.push_back({c.view.side_at_depth(x, r, (width + w.track) / 2), r, true, false, arch});
  out.push_back(
      {c.view.side_at_depth(x, r, (width - w.track) / 2), r, false, arch == Arch::Covered, arch});
}

void draw_placed(const CarContext& c, const PlacedWheel& w, double shade) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, w.centre.x, w.centre.y);
  // Squeezes the round wheel sideways to match the turn of the view; the shade below is squeezed
  // with it.
  cairo_scale(cr, c.view.cos(), 1.0);
  draw_wheel(cr, 0, 0, w.radius, c.recipe.wheels.look, c.pixel);
  if (shade > 0) {
    cairo_arc(cr, 0, 0, w.radius * 1.01, 0, 2 * 3.14159265358979);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, shade);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

std::vector<PlacedWheel> place_wheels(const CarContext& c) {
  const Wheels& w = c.recipe.wheels;
  std::vector<PlacedWheel> out;
  add_axle(c, out, w.rear, w.singleRear, w.rearArch);
  add_axle(c, out, w.rear + w.wheelbase, w.singleFront, w.frontArch);
  return out;
}

void draw_hidden_wheels(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  for (const PlacedWheel& w : wheels) {
    if (w.far) draw_placed(c, w, 0.55);
  }
  // Comes after the far wheels so that nearer ones overlap them.
  for (const PlacedWheel& w : wheels) {
    if (w.covered) draw_placed(c, w, w.arch == Arch::Covered && !w.far ? 0.15 : 0.0);
  }
}

void draw_near_wheels(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  for (const PlacedWheel& w : wheels) {
    if (!w.far && !w.covered) draw_placed(c, w, 0.0);
  }
}

}  // namespace zarvella::art
