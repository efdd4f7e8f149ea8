/*
 * Draws one picture of a looping wheel on a road. The picture number becomes a share t of the
 * loop, and the dashes, the trailing streaks and the wheel's turn are worked out from t alone,
 * with nothing kept between pictures. Each of these motions must repeat after a whole loop, or the
 * jump from the last picture to the first shows. The road, streaks and ground shadow are painted
 * first, so the tyre covers them.
 */
#include <cmath>

#include "canvas.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// Sets the spoke spacing and, through drawLoader, the turn per loop. With 5 the wheel turns 144
// degrees, which is also 6 of the 24 degree tread gaps; with 4 it would turn 180, or 7.5 gaps, and
// the tread would jump at the seam.
constexpr int kSpokes = 5;

void drawTyre(cairo_t* cr, double cx, double cy, double r, double turn, const Params& p) {
  Colour rubber = p.colour("tyre");
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Pattern tyre = radialPattern(cx, cy - r * 0.3, r * 0.2, r * 1.1);
  addStop(tyre.get(), 0, lighten(rubber, 0.25));
  addStop(tyre.get(), 1, darken(rubber, 0.4));
  cairo_set_source(cr, tyre.get());
  cairo_fill(cr);
  double rim = r * 0.62;
  // The rim's shine stays where the light is while the wheel turns under it.
  Pattern metal = radialPattern(cx - rim * 0.3, cy - rim * 0.3, 0, rim * 1.3);
  addStop(metal.get(), 0, lighten(p.colour("rim"), 0.6));
  addStop(metal.get(), 1, darken(p.colour("rim"), 0.35));
  cairo_arc(cr, cx, cy, rim, 0, 2 * kPi);
  cairo_set_source(cr, metal.get());
  cairo_fill(cr);
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  for (int i = 0; i < 15; ++i) {  // tread blocks round the tyre
    cairo_save(cr);
    // Points are transformed as they are added and the path outlives cairo_restore, so the blocks
    // gather at their own angles and one fill below paints them together. The spokes work the same
    // way.
    cairo_rotate(cr, i * 2 * kPi / 15);
    cairo_rectangle(cr, r * 0.86, -2, r * 0.14, 4);
    cairo_restore(cr);
  }
  setSource(cr, lighten(rubber, 0.3));
  cairo_fill(cr);
  for (int i = 0; i < kSpokes; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * 2 * kPi / kSpokes);
    cairo_move_to(cr, -rim * 0.2, -rim * 0.25);
    cairo_line_to(cr, -rim * 0.14, -rim * 0.92);
    cairo_line_to(cr, rim * 0.14, -rim * 0.92);
    cairo_line_to(cr, rim * 0.2, -rim * 0.25);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  setSource(cr, darken(p.colour("rim"), 0.55));
  cairo_fill(cr);
  cairo_arc(cr, 0, 0, rim * 0.28, 0, 2 * kPi);
  setSource(cr, p.colour("hub"));
  cairo_fill(cr);
}

// A tyre rolling on a road whose dashes run past; after the last picture both are back where
// the first began, so the loop has no seam.
void drawLoader(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  // Pictures count from 1, and t stops short of 1: with 20 pictures it runs from 0 to 0.95, and
  // the next step is picture 1 again.
  double t = (picture - 1.0) / job.pictures;
  double r = job.height * 0.4;
  double cx = job.width / 2;
  double ground = job.height * 0.94;
  double cy = ground - r - 2;
  double period = 36;
  // The dashes pass two periods per loop, so t = 0.25 and t = 0.75 both give a shift of 18. The
  // first dash starts at -shift and the row moves left.
  double shift = std::fmod(t * 2 * period, period);
  Colour road = p.colour("road");
  for (double x = -period + (period - shift); x < job.width + period; x += period) {
    // Fades from 1 in the middle to 0 at the sides, so dashes come and go unseen: in a width of
    // 200, a dash at x = 50 gets 0.5.
    double fade = 1 - std::abs(x - cx) / (job.width / 2);
    if (fade <= 0) continue;
    roundedRect(cr, {x, ground, period * 0.5, 3}, 1.5);
    setSource(cr, withAlpha(road, road.a * fade));
    cairo_fill(cr);
  }
  for (int i = 0; i < 3; ++i) {  // streaks trailing behind
    double y = cy - r * 0.5 + i * r * 0.5;
    // The sine makes one full swing per loop, so it closes without a seam. The shortest streak is
    // 60 - 24 - 10 = 26, and only the left tail moves, as the right end stays 10 from the tyre.
    double length = 60 - i * 12 + 10 * std::sin((t + i * 0.3) * 2 * kPi);
    Pattern streak = linearPattern(cx - r - length - 10, 0, cx - r - 6, 0);
    addStop(streak.get(), 0, withAlpha(p.colour("streak"), 0));
    addStop(streak.get(), 1, p.colour("streak"));
    roundedRect(cr, {cx - r - length - 10, y - 1.5, length, 3}, 1.5);
    cairo_set_source(cr, streak.get());
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, ground);
  cairo_scale(cr, 1, 0.18);
  paintGlow(cr, 0, 0, r * 1.1, {0, 0, 0, 0.6});
  cairo_restore(cr);
  // Two spoke gaps per loop bring the like spokes back onto each other. With y running down, a
  // growing angle turns clockwise, which suits a road moving left.
  drawTyre(cr, cx, cy, r, t * 2 * (2 * kPi / kSpokes), p);
}

}  // namespace

Style loaderStyle() {
  static constexpr FieldRule kFields[] = {
      {"tyre", FieldKind::Colour}, {"rim", FieldKind::Colour},    {"hub", FieldKind::Colour},
      {"road", FieldKind::Colour}, {"streak", FieldKind::Colour},
  };
  return {"loader", kFields, drawLoader};
}

}  // namespace zarvella::ui_art
