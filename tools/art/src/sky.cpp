/*
 * Paints the sky as a vertical gradient, then a low sun for sunset and morning, then clouds over
 * both. It also builds the wavy ridge outline that the scenery fills. Random values are drawn in
 * that order from the shared generator, and the number used depends on the kind of sky.
 */
#include <cmath>
#include <numbers>

#include "background.hpp"
#include "colour.hpp"
#include "scenery.hpp"

namespace zarvella::art {

namespace {

void draw_sun(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng) {
  const bool low_sun = backdrop.sky == Sky::Sunset || backdrop.sky == Sky::Morning;
  // Returning before the first draw means that skies without a sun take nothing from the generator
  // here.
  if (!low_sun) return;
  const double x = rng.between(90.0, 630.0);
  const double y = kHorizonY - rng.between(40.0, 80.0);
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 10, x, y, 220);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.93, 0.75, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.85, 0.6, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_arc(cr, x, y, 24, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 1.0, 0.97, 0.86, 0.95);
  cairo_fill(cr);
}

void draw_cloud(cairo_t* cr, double x, double y, double size, Colour colour, double alpha,
                SceneRng& rng) {
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double dx = rng.between(-1.6, 1.6) * size;
    // Puffs get flatter and smaller away from the middle. With size 20, a centre puff has a radius
    // of 9 to 16, and one at the far end, 32 out, about 4 to 7.5.
    const double dy = rng.between(-0.45, 0.05) * size * (1.0 - std::abs(dx) / (size * 2.2));
    const double r = size * rng.between(0.45, 0.8) * (1.0 - std::abs(dx) / (size * 3.0));
    // Without a new sub-path, cairo would join the circles with straight lines.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + dx, y + dy, r, 0, 2 * std::numbers::pi);
  }
  set_colour(cr, colour, alpha);
  // Filling all the puffs at once keeps their overlaps at the same alpha.
  cairo_fill(cr);
}

void draw_clouds(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng) {
  const bool overcast = backdrop.sky == Sky::Overcast;
  // The cast drops the fraction, so a draw of 4.7 gives 4 clouds.
  const int count = overcast ? 9 : static_cast<int>(rng.between(2.0, 6.0));
  Colour colour = {1.0, 1.0, 1.0};
  if (backdrop.sky == Sky::Sunset || backdrop.sky == Sky::Dusk) colour = rgb(0xf6c7b6);
  if (overcast) colour = rgb(0xc3c9cf);
  for (int i = 0; i < count; ++i) {
    const double x = rng.between(-20.0, 740.0);
    const double y = rng.between(30.0, kHorizonY - 110.0);
    const double size = rng.between(14.0, 30.0) * (overcast ? 1.4 : 1.0);
    draw_cloud(cr, x, y, size, colour, overcast ? 0.75 : 0.85, rng);
  }
}

}  // namespace

void draw_sky(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kHorizonY);
  add_stop(p, 0.0, backdrop.skyTop);
  add_stop(p, 1.0, backdrop.skyBottom);
  cairo_set_source(cr, p);
  // Paint covers the whole clip area. Below the horizon the gradient carries on with its last
  // colour.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  draw_sun(cr, backdrop, rng);
  draw_clouds(cr, backdrop, rng);
}

// Only builds the path, and the caller fills it. Roughness changes how closely the small waves
// follow each other, not how high they are.
void ridge_path(cairo_t* cr, double base_y, double height, double roughness, SceneRng& rng) {
  const double f1 = rng.between(0.006, 0.012);
  const double f2 = rng.between(0.02, 0.035) * roughness;
  const double p1 = rng.between(0.0, 6.3);
  const double p2 = rng.between(0.0, 6.3);
  cairo_move_to(cr, -10, base_y + 200);
  for (double x = -10; x <= 730; x += 6) {
    // The wave stays between 0.1 and 1.0, so a height of 70 puts the crest 7 to 70 above base_y.
    const double wave = 0.55 + 0.3 * std::sin(x * f1 + p1) + 0.15 * std::sin(x * f2 + p2);
    cairo_line_to(cr, x, base_y - height * wave);
  }
  cairo_line_to(cr, 730, base_y + 200);
  cairo_close_path(cr);
}

}  // namespace zarvella::art
