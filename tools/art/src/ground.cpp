/*
 * Paints the ground of a scene, or a plain studio backdrop, across an area 720 wide and 450 high
 * with y running down. draw_ground lays the field first and then covers part of it with the road,
 * whose specks and dashes are placed by the caller's random generator. draw_studio uses no random
 * numbers and fills the whole surface.
 */
#include "background.hpp"
#include "colour.hpp"
#include "scenery.hpp"

namespace zarvella::art {

namespace {

double field_top(Scene scene) {
  switch (scene) {
    case Scene::Coast:
      return kRoadTopY - 14;
    case Scene::City:
      return kHorizonY + 30;
    default:
      return kHorizonY + 24;
  }
}

void draw_field(cairo_t* cr, const Backdrop& b) {
  const double top = field_top(b.scene);
  // The gradient starts at the field's own top edge, so the sky tint is strongest at the far edge
  // in every scene.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, 450);
  add_stop(p, 0.0, mix(b.ground, b.skyBottom, 0.25));
  add_stop(p, 1.0, darker(b.ground, 0.12));
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, top, 720, 450 - top);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void draw_road(cairo_t* cr, const Backdrop& b, SceneRng& rng) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kRoadTopY, 0, kRoadBottomY);
  const Colour tar = b.scene == Scene::Desert ? rgb(0x57514b) : rgb(0x4a4d52);
  add_stop(p, 0.0, mix(tar, b.skyBottom, 0.25));
  add_stop(p, 1.0, darker(tar, 0.25));
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, kRoadTopY, 720, kRoadBottomY - kRoadTopY);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  // The specks make 480 requests to rng before the dashes ask for their offset, so changing the
  // count can move the dashes as well.
  for (int i = 0; i < 160; ++i) {
    cairo_rectangle(cr, rng.between(0, 720), rng.between(kRoadTopY, kRoadBottomY),
                    rng.between(2, 6), 1);
  }
  cairo_fill(cr);
  const bool track = b.scene == Scene::Track;
  for (double x = 0; x < 720; x += 24) {
    // On a track the tiles alternate by index, red at x 0 and white at x 24. Elsewhere the same
    // tiles join into one thin pale line.
    set_colour(cr, track ? ((static_cast<int>(x / 24) % 2 == 0) ? rgb(0xd7322c) : rgb(0xf4f4f4))
                         : rgb(0xeeeeee));
    cairo_rectangle(cr, x, kRoadTopY, 24, track ? 6 : 2);
    cairo_fill(cr);
  }
  set_colour(cr, rgb(0xe9e4d0), 0.85);
  // Dashes of 46 repeat every 90, leaving gaps of 44. Starting no further left than -40 keeps at
  // least 6 of the first dash in view.
  for (double x = rng.between(-40, 0); x < 720; x += 90)
    cairo_rectangle(cr, x, kRoadTopY + 22, 46, 3);
  cairo_fill(cr);
  set_colour(cr, rgb(0xeeeeee), 0.9);
  cairo_rectangle(cr, 0, kRoadBottomY - 5, 720, 3);
  cairo_fill(cr);
}

}  // namespace

void draw_ground(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng) {
  draw_field(cr, backdrop);
  draw_road(cr, backdrop, rng);
}

void draw_studio(cairo_t* cr, const Backdrop& b) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, 450);
  add_stop(wall, 0.0, b.skyTop);
  // The stops at 0.68 and 0.8 fall at y 306 and 360, blending wall into floor without a hard
  // horizon.
  add_stop(wall, 0.68, b.skyBottom);
  add_stop(wall, 0.8, lighter(b.ground, 0.1));
  add_stop(wall, 1.0, darker(b.ground, 0.15));
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);
  cairo_pattern_t* spot = cairo_pattern_create_radial(360, 300, 20, 360, 300, 380);
  cairo_pattern_add_color_stop_rgba(spot, 0.0, 1, 1, 1, 0.35);
  // Past the outer radius the glow stays at zero alpha, so the corners keep the wall's colour.
  cairo_pattern_add_color_stop_rgba(spot, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, spot);
  cairo_paint(cr);
  cairo_pattern_destroy(spot);
}

}  // namespace zarvella::art
