/*
 * Builds a lens flare around one point given as shares of the picture size, painting back to front
 * so the bright core and the ghost discs land on top of the glow, rays and streaks. The style
 * function pairs the drawing with its field table, whose names must match those the drawing looks
 * up. The picture number is ignored, so the pictures of a job come out alike.
 */
#include <cmath>

#include "canvas.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void paintStreak(cairo_t* cr, double cx, double cy, double length, double thickness,
                 Colour colour) {
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  // Squashes a round glow into a streak: length 300 and thickness 6 scale y by 0.02, so it reaches
  // 300 sideways but only 6 up and down.
  cairo_scale(cr, 1, thickness / length);
  paintGlow(cr, 0, 0, length, colour);
}

// A lens flare to lay over the logo: a soft glow, a bright core, long thin streaks and faint rays.
void drawLight(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  double cx = p.number("x") * job.width;
  double cy = p.number("y") * job.height;
  double radius = p.number("radius") * job.height;
  Colour glow = p.colour("glow");
  Colour core = p.colour("core");
  paintGlow(cr, cx, cy, radius, glow);
  int rays = static_cast<int>(p.number("rays"));
  for (int i = 0; i < rays; ++i) {
    // Long and short rays alternate, so an odd count puts two long ones side by side: with 5, rays
    // 0 and 4. A count of 0 skips the loop and this division.
    double angle = i * 2 * kPi / rays + 0.2;
    double length = radius * (i % 2 == 0 ? 1.1 : 0.7);
    Pattern ray = radialPattern(cx, cy, 0, length);
    addStop(ray.get(), 0, withAlpha(core, 0.35));
    addStop(ray.get(), 1, withAlpha(core, 0));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + length * std::cos(angle - 0.035), cy + length * std::sin(angle - 0.035));
    cairo_line_to(cr, cx + length * std::cos(angle + 0.035), cy + length * std::sin(angle + 0.035));
    cairo_close_path(cr);
    cairo_set_source(cr, ray.get());
    cairo_fill(cr);
  }
  paintStreak(cr, cx, cy, job.width * p.number("streak"), 6, withAlpha(core, 0.9));
  paintStreak(cr, cx, cy, job.width * p.number("streak") * 0.5, 16, withAlpha(glow, 0.6));
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, kPi / 2);
  paintStreak(cr, 0, 0, radius * 0.7, 4, withAlpha(core, 0.6));
  // Drops the shift and quarter turn, since the core and ghosts use picture coordinates. The save
  // after it leaves the guard above a state to restore.
  cairo_restore(cr);
  cairo_save(cr);
  paintGlow(cr, cx, cy, radius * 0.22, core);
  for (double step : {0.35, 0.62}) {  // ghosts along the line through the middle
    // The doubled steps are 0.7 and 1.24 of the way to the middle, so the second ghost lies beyond
    // it.
    double gx = cx + (job.width / 2 - cx) * step * 2;
    double gy = cy + (job.height / 2 - cy) * step * 2;
    cairo_arc(cr, gx, gy, radius * 0.12 * (1 + step), 0, 2 * kPi);
    setSource(cr, withAlpha(glow, 0.12));
    cairo_fill(cr);
  }
}

}  // namespace

Style lightStyle() {
  static constexpr FieldRule kFields[] = {
      {"core", FieldKind::Colour},         {"glow", FieldKind::Colour},
      {"x", FieldKind::Number, 0, 1},      {"y", FieldKind::Number, 0, 1},
      {"radius", FieldKind::Number, 0, 2}, {"rays", FieldKind::Number, 0, 64},
      {"streak", FieldKind::Number, 0, 2},
  };
  return {"light", kFields, drawLight};
}

}  // namespace zarvella::ui_art
