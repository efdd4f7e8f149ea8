/*
 * Paints the landscape of one scene, picked by draw_scenery. Scenes are built from back to front,
 * because later fills cover earlier ones, and many layers are blended with the lower sky colour to
 * look distant. Positions and sizes come from the shared generator, so adding, dropping or moving
 * a draw changes what is drawn after it. Shapes are filled as soon as their path is built, which
 * leaves the path empty for the next one.
 */
#include "scenery.hpp"

#include <cmath>
#include <numbers>

#include "background.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

// Layers further back pass a larger distance: the two ridges in hills use 0.6 and then 0.3.
Colour haze(const Backdrop& b, Colour c, double distance) {
  return mix(c, b.skyBottom, distance);
}

void fill_ridge(cairo_t* cr, Colour colour, double base, double height, double rough,
                SceneRng& rng) {
  ridge_path(cr, base, height, rough, rng);
  set_colour(cr, colour);
  cairo_fill(cr);
}

// The foot of the tree is at (x, base) and y grows downwards. A height of 50 gives a triangle 28
// wide.
void conifer(cairo_t* cr, double x, double base, double h, Colour colour) {
  cairo_move_to(cr, x, base - h);
  cairo_line_to(cr, x + h * 0.28, base);
  cairo_line_to(cr, x - h * 0.28, base);
  cairo_close_path(cr);
  set_colour(cr, colour);
  cairo_fill(cr);
}

void round_tree(cairo_t* cr, double x, double base, double h, Colour colour) {
  set_colour(cr, darker(colour, 0.3));
  cairo_rectangle(cr, x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45);
  cairo_fill(cr);
  // The crown is filled after the trunk and hides its top. For h = 50 the trunk rises 22.5 and the
  // crown spans 13 to 49 above the base.
  cairo_arc(cr, x, base - h * 0.62, h * 0.36, 0, 2 * std::numbers::pi);
  set_colour(cr, colour);
  cairo_fill(cr);
}

void tree_row(cairo_t* cr, const Backdrop& b, SceneRng& rng, double base, double size,
              double distance, bool pines) {
  const Colour green = haze(b, darker(b.ground, pines ? 0.45 : 0.3), distance);
  // The size must be above zero, as the step scales with it and the loop would not advance
  // otherwise. A size of 48 puts trees about 17 to 43 apart, and one shared colour lets
  // overlapping trees merge into a single mass.
  for (double x = rng.between(-10, 20); x < 740; x += size * rng.between(0.35, 0.9)) {
    const double h = size * rng.between(0.7, 1.2);
    if (pines) {
      conifer(cr, x, base, h, green);
    } else {
      round_tree(cr, x, base, h, green);
    }
  }
}

void hills(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  fill_ridge(cr, haze(b, darker(b.ground, 0.1), 0.6), kHorizonY, 70, 1.0, rng);
  fill_ridge(cr, haze(b, b.ground, 0.3), kHorizonY + 14, 40, 0.6, rng);
  for (int i = 0; i < 5; ++i) {
    round_tree(cr, rng.between(0, 720), kHorizonY + rng.between(6, 26), rng.between(18, 30),
               haze(b, darker(b.ground, 0.35), 0.3));
  }
}

void mountains(cairo_t* cr, const Backdrop& b, SceneRng& rng, bool snowy) {
  double x = rng.between(-80, 0);
  const Colour rock = haze(b, rgb(0x5f6b80), 0.45);
  while (x < 760) {
    const double w = rng.between(120, 220);
    const double h = rng.between(90, 170);
    const double peak = x + w * rng.between(0.4, 0.6);
    cairo_move_to(cr, x, kHorizonY + 10);
    cairo_line_to(cr, peak, kHorizonY - h);
    cairo_line_to(cr, x + w, kHorizonY + 10);
    cairo_close_path(cr);
    set_colour(cr, rock);
    cairo_fill(cr);
    // The cap is the share of the height that is white, so mountains without snow still get a
    // small one. For h = 100 a snowy cap comes down 55 at its sides and 44 under the peak, which
    // gives its lower edge a notch.
    const double cap = snowy ? 0.55 : 0.3;
    cairo_move_to(cr, peak, kHorizonY - h);
    cairo_line_to(cr, peak + (x + w - peak) * cap, kHorizonY - h * (1 - cap));
    cairo_line_to(cr, peak, kHorizonY - h * (1 - cap * 0.8));
    cairo_line_to(cr, peak - (peak - x) * cap, kHorizonY - h * (1 - cap));
    cairo_close_path(cr);
    set_colour(cr, rgb(0xf4f7fb), 0.95);
    cairo_fill(cr);
    // Moving on by less than the full width makes neighbouring mountains overlap by 20 to 50
    // percent.
    x += w * rng.between(0.5, 0.8);
  }
  fill_ridge(cr, haze(b, b.ground, 0.35), kHorizonY + 16, 30, 0.8, rng);
  tree_row(cr, b, rng, kHorizonY + 28, 26, snowy ? 0.45 : 0.2, true);
}

void city(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  set_colour(cr, haze(b, darker(b.ground, 0.2), 0.4));
  cairo_rectangle(cr, 0, kHorizonY, 720, 60);
  cairo_fill(cr);
  // The first layer is the far one: hazier, up to 170 tall and standing 10 higher in the picture
  // than the second.
  for (int layer = 0; layer < 2; ++layer) {
    const Colour wall =
        haze(b, layer == 0 ? rgb(0x7d8797) : rgb(0x5b6574), layer == 0 ? 0.55 : 0.25);
    for (double x = rng.between(-30, 0); x < 740;) {
      const double w = rng.between(34, 78);
      const double h = rng.between(40, layer == 0 ? 170 : 120);
      const double base = kHorizonY + 18 + layer * 10;
      set_colour(cr, wall);
      // The wall is 4 narrower than its plot, which leaves a gap between neighbours.
      cairo_rectangle(cr, x, base - h, w - 4, h);
      cairo_fill(cr);
      set_colour(cr, lighter(wall, 0.35), 0.55);
      // The limits keep the 5 by 7 windows inside the wall. The narrowest and lowest building, 34
      // by 40, gets two columns and two rows.
      for (double wy = base - h + 8; wy < base - 10; wy += 13) {
        for (double wx = x + 5; wx < x + w - 12; wx += 11) cairo_rectangle(cr, wx, wy, 5, 7);
      }
      cairo_fill(cr);
      x += w;
    }
  }
}

void coast(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  const double sea_top = kHorizonY - 22;
  fill_ridge(cr, haze(b, rgb(0x5c7a5a), 0.5), sea_top, 50, 1.0, rng);
  // The sea covers the part of the headland ridge below sea_top, so only its crest shows above the
  // water.
  cairo_rectangle(cr, 0, sea_top, 720, kRoadTopY - sea_top);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, sea_top, 0, kRoadTopY);
  add_stop(p, 0.0, mix(rgb(0x2d6f9e), b.skyBottom, 0.35));
  add_stop(p, 1.0, rgb(0x3f9fbf));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this only gives up the local one.
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.between(0, 700);
    const double y = rng.between(sea_top + 6, kRoadTopY - 22);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.between(12, 30), y);
  }
  // One stroke for all the glints keeps the half-transparent white from doubling where they
  // overlap.
  cairo_stroke(cr);
  set_colour(cr, b.ground);
  // The strip of ground goes on last, over the lower edge of the sea. Glints stop 22 above the
  // road, so they stay clear of it.
  cairo_rectangle(cr, 0, kRoadTopY - 14, 720, 14);
  cairo_fill(cr);
}

void desert(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  const Colour rock = haze(b, rgb(0xb0603a), 0.45);
  for (int i = 0; i < 3; ++i) {
    const double x = rng.between(-40, 620);
    const double w = rng.between(90, 180);
    const double h = rng.between(40, 90);
    cairo_move_to(cr, x, kHorizonY + 8);
    // The flat top runs from 15 to 85 percent of the width, so a rock 100 wide at the foot is 70
    // wide at the top.
    cairo_line_to(cr, x + w * 0.15, kHorizonY - h);
    cairo_line_to(cr, x + w * 0.85, kHorizonY - h);
    cairo_line_to(cr, x + w, kHorizonY + 8);
    cairo_close_path(cr);
    set_colour(cr, rock);
    cairo_fill(cr);
  }
  fill_ridge(cr, haze(b, lighter(b.ground, 0.1), 0.2), kHorizonY + 18, 26, 0.5, rng);
}

void track(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  tree_row(cr, b, rng, kHorizonY - 30, 30, 0.5, false);
  const double top = kHorizonY - 60;
  set_colour(cr, haze(b, rgb(0x9aa1aa), 0.3));
  cairo_rectangle(cr, 60, top, 600, 70);
  cairo_fill(cr);
  set_colour(cr, haze(b, rgb(0x4b535d), 0.2));
  // The roof sticks out 10 on both sides and overlaps the top of the stand by 2, so no gap shows
  // between them.
  cairo_rectangle(cr, 50, top - 10, 620, 12);
  cairo_fill(cr);
  for (int i = 0; i < 420; ++i) {
    const Colour crowd =
        rng.next() < 0.5 ? rgb(0xd8473c) : (rng.next() < 0.5 ? rgb(0xf1f1f1) : rgb(0x2f5fa8));
    set_colour(cr, haze(b, crowd, 0.35));
    cairo_rectangle(cr, rng.between(64, 652), rng.between(top + 6, top + 62), 3, 3);
    cairo_fill(cr);
  }
  set_colour(cr, rgb(0xe9ecef));
  // This band starts exactly where the stand ends, at 10 below the horizon.
  cairo_rectangle(cr, 0, kHorizonY + 10, 720, 14);
  cairo_fill(cr);
}

}  // namespace

void draw_scenery(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng) {
  switch (backdrop.scene) {
    case Scene::Hills:
      hills(cr, backdrop, rng);
      break;
    case Scene::Mountains:
      mountains(cr, backdrop, rng, false);
      break;
    case Scene::Snow:
      mountains(cr, backdrop, rng, true);
      break;
    case Scene::City:
      city(cr, backdrop, rng);
      break;
    case Scene::Coast:
      coast(cr, backdrop, rng);
      break;
    case Scene::Desert:
      desert(cr, backdrop, rng);
      break;
    case Scene::Forest:
      fill_ridge(cr, haze(backdrop, backdrop.ground, 0.5), kHorizonY, 40, 1.0, rng);
      tree_row(cr, backdrop, rng, kHorizonY + 6, 60, 0.45, true);
      // The front row stands 20 lower and has far less haze than the row behind it.
      tree_row(cr, backdrop, rng, kHorizonY + 26, 48, 0.1, true);
      break;
    case Scene::Track:
      track(cr, backdrop, rng);
      break;
    // Leaves both the picture and the generator untouched.
    case Scene::Studio:
      break;
  }
}

}  // namespace zarvella::art
