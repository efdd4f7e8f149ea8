/*
 * Draws one wheel in layers, each covering part of the one below: tyre, rim face, hub, rim lip and
 * a final shading over everything. The rim style picks the face, and nearly all sizes are
 * fractions of the rim or tyre radius, so a wheel looks alike at different scales. Small helpers
 * only add shapes to the current path, and the caller then fills or strokes them together. The
 * drawing state is saved and restored around the whole wheel.
 */
#include "wheel_art.hpp"

#include <cmath>
#include <numbers>

#include "colour.hpp"

namespace zarvella::art {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

struct Wheel {
  cairo_t* cr;
  double x;
  double y;
  double r;
  double rim;  // rim radius
  // Held by reference, so a Wheel must not outlive the look it was built from.
  const WheelLook& look;
  // Sets the minimum line width for wire spokes.
  double pixel;
};

// Starts a sub-path of its own, so several discs can be collected for one fill without lines
// joining them.
void disc(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0.0, kTurn);
}

// Fills and uses up the path the caller has built. The diagonal gradient is centred on the wheel
// and not on the shape, so separate spokes share one sheen. The radius sets how far it spreads.
void metal_fill(const Wheel& w, Colour base, double radius) {
  cairo_pattern_t* p =
      cairo_pattern_create_linear(w.x - radius, w.y + radius, w.x + radius, w.y - radius);
  add_stop(p, 0.0, darker(base, 0.35));
  add_stop(p, 0.45, lighter(base, 0.35));
  add_stop(p, 0.55, base);
  add_stop(p, 1.0, darker(base, 0.25));
  cairo_set_source(w.cr, p);
  cairo_fill(w.cr);
  cairo_pattern_destroy(p);
}

void draw_barrel(const Wheel& w) {
  cairo_t* cr = w.cr;
  disc(cr, w.x, w.y, w.rim);
  metal_fill(w, darker(w.look.rimColour, 0.1), w.rim);
  // The dark well stops at 0.9 of the rim and leaves a metal ring around it.
  cairo_pattern_t* p = cairo_pattern_create_radial(w.x, w.y, 0.0, w.x, w.y, w.rim * 0.9);
  add_stop(p, 0.0, rgb(0x3a3d42));
  add_stop(p, 1.0, rgb(0x101113));
  cairo_set_source(cr, p);
  disc(cr, w.x, w.y, w.rim * 0.9);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void draw_brake_disc(const Wheel& w) {
  cairo_t* cr = w.cr;
  set_colour(cr, rgb(0x6c7075));
  disc(cr, w.x, w.y, w.rim * 0.74);
  cairo_fill(cr);
  set_colour(cr, rgb(0x3b3e42));
  disc(cr, w.x, w.y, w.rim * 0.34);
  cairo_fill(cr);
}

// Adds a tapered bar along the angle without filling it. At angle 0, from 2 to 9 with widths 2 and
// 3, its corners are (2, -1), (9, -1.5), (9, 1.5) and (2, 1).
void spoke_band(const Wheel& w, double angle, double inner, double outer, double inner_w,
                double outer_w) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  auto at = [&](double along, double across) {
    // Turns a point given along and across the bar into picture coordinates. The first call after
    // a new sub-path acts as a move.
    cairo_line_to(w.cr, w.x + c * along - s * across, w.y + s * along + c * across);
  };
  cairo_new_sub_path(w.cr);
  at(inner, -inner_w / 2);
  at(outer, -outer_w / 2);
  at(outer, outer_w / 2);
  at(inner, inner_w / 2);
  cairo_close_path(w.cr);
}

void draw_tyre(const Wheel& w) {
  cairo_t* cr = w.cr;
  // The gradient starts at the rim, but the fill covers the whole disc, so the face must be drawn
  // afterwards.
  cairo_pattern_t* p = cairo_pattern_create_radial(w.x, w.y, w.rim, w.x, w.y, w.r);
  add_stop(p, 0.0, rgb(0x34363a));
  add_stop(p, 0.25, rgb(0x1c1d20));
  add_stop(p, 0.85, rgb(0x141517));
  add_stop(p, 1.0, rgb(0x26272a));
  cairo_set_source(cr, p);
  disc(cr, w.x, w.y, w.r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (w.look.tread) {
    set_colour(cr, rgb(0x0c0c0d));
    const int blocks = 28;
    for (int i = 0; i < blocks; ++i) {
      const double a = kTurn * i / blocks;
      // The blocks stick out 1.5 percent past the tyre to roughen its outline. They are 0.1 r wide
      // at a spacing of about 0.22 r, so the gaps are a little wider than the blocks.
      spoke_band(w, a, w.r * 0.93, w.r * 1.015, w.r * 0.09, w.r * 0.1);
    }
    cairo_fill(cr);
  }
  if (w.look.whitewall) {
    const double wall = w.r - w.rim;
    set_colour(cr, rgb(0xf1eee6));
    disc(cr, w.x, w.y, w.rim + wall * 0.62);
    disc(cr, w.x, w.y, w.rim + wall * 0.22);
    // Even-odd filling leaves just the ring between the two discs. With r = 10 and a rim of 6, it
    // runs from 6.88 to 8.48.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    // Later layers fill overlapping spokes in one go, and even-odd would punch holes where they
    // cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
}

void draw_spoked_face(const Wheel& w, double inner_w, double outer_w) {
  draw_brake_disc(w);
  const int count = w.look.spokes;
  // A count of zero skips the loop, so there is no division by it and the fill gets an empty path.
  for (int i = 0; i < count; ++i) {
    const double angle = kTurn * i / count + 0.3;
    spoke_band(w, angle, w.rim * 0.2, w.rim * 0.93, w.rim * inner_w, w.rim * outer_w);
  }
  metal_fill(w, w.look.rimColour, w.rim);
}

void draw_mesh_face(const Wheel& w) {
  draw_brake_disc(w);
  const int count = w.look.spokes;
  cairo_t* cr = w.cr;
  cairo_set_line_width(cr, w.rim * 0.07);
  set_colour(cr, w.look.rimColour);
  for (int i = 0; i < count; ++i) {
    // Two lines leave each hub point, about 26 degrees to either side. With 12 spokes the points
    // are 30 degrees apart, so neighbouring lines cross and form the mesh.
    for (double twist : {-0.45, 0.45}) {
      const double a = kTurn * i / count;
      cairo_move_to(cr, w.x + std::cos(a) * w.rim * 0.3, w.y + std::sin(a) * w.rim * 0.3);
      cairo_line_to(cr, w.x + std::cos(a + twist) * w.rim * 0.9,
                    w.y + std::sin(a + twist) * w.rim * 0.9);
    }
  }
  cairo_stroke(cr);
}

void draw_wire_face(const Wheel& w) {
  cairo_t* cr = w.cr;
  const int count = w.look.spokes;
  // The lower limit keeps thin spokes visible on small wheels. With a rim of 0.2 and a pixel of
  // 0.01, the width is 0.007 instead of 0.0036.
  cairo_set_line_width(cr, std::max(w.rim * 0.018, 0.7 * w.pixel));
  set_colour(cr, lighter(w.look.rimColour, 0.2));
  for (int i = 0; i < count; ++i) {
    const double a = kTurn * i / count;
    // Even and odd spokes lean opposite ways from the hub, which makes them cross.
    const double hub_a = a + (i % 2 == 0 ? 0.5 : -0.5);
    cairo_move_to(cr, w.x + std::cos(hub_a) * w.rim * 0.2, w.y + std::sin(hub_a) * w.rim * 0.2);
    cairo_line_to(cr, w.x + std::cos(a) * w.rim * 0.9, w.y + std::sin(a) * w.rim * 0.9);
  }
  cairo_stroke(cr);
  disc(cr, w.x, w.y, w.rim * 0.26);
  metal_fill(w, w.look.rimColour, w.rim * 0.26);
  // Two opposite bars, widest in the middle, form one piece across the centre cap.
  spoke_band(w, 0.5, 0.0, w.rim * 0.42, w.rim * 0.12, w.rim * 0.07);
  spoke_band(w, 0.5 + std::numbers::pi, 0.0, w.rim * 0.42, w.rim * 0.12, w.rim * 0.07);
  metal_fill(w, w.look.rimColour, w.rim * 0.42);
}

void draw_steel_face(const Wheel& w) {
  cairo_t* cr = w.cr;
  disc(cr, w.x, w.y, w.rim * 0.92);
  metal_fill(w, w.look.rimColour, w.rim);
  set_colour(cr, rgb(0x15171a));
  const int count = w.look.spokes;
  for (int i = 0; i < count; ++i) {
    const double a = kTurn * i / count;
    // The spoke count sets the number of holes here. They span 0.52 to 0.72 of the rim and so stay
    // clear of the 0.38 cap.
    disc(cr, w.x + std::cos(a) * w.rim * 0.62, w.y + std::sin(a) * w.rim * 0.62, w.rim * 0.1);
  }
  cairo_fill(cr);
  disc(cr, w.x, w.y, w.rim * 0.38);
  metal_fill(w, rgb(0xd8dce0), w.rim * 0.38);
}

// Uses neither the rim colour nor the spoke count for the cover, which has its own fixed greys.
void draw_hubcap_face(const Wheel& w) {
  cairo_t* cr = w.cr;
  disc(cr, w.x, w.y, w.rim * 0.95);
  metal_fill(w, rgb(0xdfe3e7), w.rim);
  cairo_set_line_width(cr, w.rim * 0.03);
  set_colour(cr, rgb(0x8a9096), 0.8);
  for (double ring : {0.78, 0.5}) {
    disc(cr, w.x, w.y, w.rim * ring);
    cairo_stroke(cr);
  }
  set_colour(cr, {1, 1, 1}, 0.6);
  // A short arc of about 57 degrees between the two rings serves as a highlight.
  cairo_arc(cr, w.x, w.y, w.rim * 0.66, 1.9, 2.9);
  cairo_stroke(cr);
}

void draw_turbine_face(const Wheel& w) {
  cairo_t* cr = w.cr;
  disc(cr, w.x, w.y, w.rim * 0.94);
  metal_fill(w, w.look.rimColour, w.rim);
  set_colour(cr, rgb(0x1b1d20), 0.85);
  cairo_set_line_width(cr, w.rim * 0.07);
  const int count = w.look.spokes;
  for (int i = 0; i < count; ++i) {
    const double a = kTurn * i / count;
    cairo_move_to(cr, w.x + std::cos(a) * w.rim * 0.42, w.y + std::sin(a) * w.rim * 0.42);
    // The angle grows by 0.55 radians as the curve moves outwards, which bends the slot to one
    // side.
    cairo_curve_to(cr, w.x + std::cos(a + 0.2) * w.rim * 0.6, w.y + std::sin(a + 0.2) * w.rim * 0.6,
                   w.x + std::cos(a + 0.35) * w.rim * 0.72, w.y + std::sin(a + 0.35) * w.rim * 0.72,
                   w.x + std::cos(a + 0.55) * w.rim * 0.84,
                   w.y + std::sin(a + 0.55) * w.rim * 0.84);
  }
  cairo_stroke(cr);
}

void draw_artillery_face(const Wheel& w) {
  cairo_t* cr = w.cr;
  const Colour wood = w.look.rimColour;
  set_colour(cr, darker(wood, 0.35));
  disc(cr, w.x, w.y, w.rim);
  cairo_fill(cr);
  set_colour(cr, rgb(0x15161a));
  disc(cr, w.x, w.y, w.rim * 0.86);
  cairo_fill(cr);
  const int count = w.look.spokes;
  for (int i = 0; i < count; ++i) {
    // The spokes reach 0.88 of the rim, just past the 0.86 edge of the dark disc, so no gap shows
    // at the joint.
    spoke_band(w, kTurn * i / count, w.rim * 0.2, w.rim * 0.88, w.rim * 0.2, w.rim * 0.11);
  }
  metal_fill(w, wood, w.rim);
  disc(cr, w.x, w.y, w.rim * 0.26);
  metal_fill(w, rgb(0xc9a24a), w.rim * 0.26);
}

void draw_face(const Wheel& w) {
  // The first four styles have openings and need the dark barrel behind them. The others start
  // with a disc that covers most or all of the rim.
  switch (w.look.rim) {
    case RimStyle::Spokes:
      draw_barrel(w);
      draw_spoked_face(w, 0.2, 0.26);
      break;
    case RimStyle::Multispoke:
      draw_barrel(w);
      draw_spoked_face(w, 0.1, 0.12);
      break;
    case RimStyle::Mesh:
      draw_barrel(w);
      draw_mesh_face(w);
      break;
    case RimStyle::Wire:
      draw_barrel(w);
      draw_wire_face(w);
      break;
    case RimStyle::Steel:
      draw_steel_face(w);
      break;
    case RimStyle::Hubcap:
      draw_hubcap_face(w);
      break;
    case RimStyle::Turbine:
      draw_turbine_face(w);
      break;
    case RimStyle::Artillery:
      draw_artillery_face(w);
      break;
  }
}

void draw_hub(const Wheel& w) {
  // These two faces have already drawn their own centres.
  if (w.look.rim == RimStyle::Wire || w.look.rim == RimStyle::Artillery) return;
  cairo_t* cr = w.cr;
  disc(cr, w.x, w.y, w.rim * 0.17);
  metal_fill(w, lighter(w.look.rimColour, 0.1), w.rim * 0.17);
  set_colour(cr, rgb(0x2b2e32));
  for (int i = 0; i < 5; ++i) {
    // The same 0.3 offset as the spoked faces puts each bolt on a spoke when there are five.
    const double a = kTurn * i / 5 + 0.3;
    disc(cr, w.x + std::cos(a) * w.rim * 0.25, w.y + std::sin(a) * w.rim * 0.25, w.rim * 0.035);
  }
  cairo_fill(cr);
}

void draw_rim_lip(const Wheel& w) {
  cairo_t* cr = w.cr;
  cairo_set_line_width(cr, w.rim * 0.07);
  // Half the line lies on either side of 0.965, so the lip covers 0.93 to 1.0 of the rim, starting
  // where the spokes end.
  disc(cr, w.x, w.y, w.rim * 0.965);
  cairo_pattern_t* p = cairo_pattern_create_linear(w.x, w.y + w.rim, w.x, w.y - w.rim);
  add_stop(p, 0.0, lighter(w.look.rimColour, 0.5));
  add_stop(p, 1.0, darker(w.look.rimColour, 0.4));
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void shade_wheel(const Wheel& w) {
  cairo_t* cr = w.cr;
  cairo_pattern_t* p = cairo_pattern_create_linear(w.x, w.y + w.r, w.x, w.y - w.r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.35);
  // The middle stays clear and darkness grows towards both ends. For r = 10 the clear band runs
  // from y + 4 to y - 4.4.
  cairo_pattern_add_color_stop_rgba(p, 0.3, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.72, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.5);
  cairo_set_source(cr, p);
  disc(cr, w.x, w.y, w.r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void draw_wheel(cairo_t* cr, double x, double y, double r, const WheelLook& look, double pixel) {
  const Wheel w{cr, x, y, r, r * look.rimSize, look, pixel};
  cairo_save(cr);
  // Drops any path left by the caller, which would otherwise be filled along with the tyre.
  cairo_new_path(cr);
  draw_tyre(w);
  draw_face(w);
  draw_hub(w);
  // The artillery face has a rim in its own colour, so the metal lip is left out.
  if (look.rim != RimStyle::Artillery) draw_rim_lip(w);
  shade_wheel(w);
  cairo_restore(cr);
}

}  // namespace zarvella::art
