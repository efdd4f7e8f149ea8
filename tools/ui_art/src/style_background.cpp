/*
 * Paints a night road scene from back to front: sky, lights, an optional skyline, the road, speed
 * lines and a darkened edge. Each layer is laid over the earlier ones, so the order of calls
 * decides what covers what. The Scene fixes the horizon that the sky, skyline and road share, and
 * its middle is the vanishing point. One random sequence, seeded from the recipe, runs through the
 * lights, skyline and speed lines in turn, so changing how much one layer draws from it also
 * alters the layers after it.
 */
#include <algorithm>
#include <cmath>

#include "canvas.hpp"
#include "paint.hpp"
#include "random.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

struct Scene {
  double width;
  double height;
  double horizon;  // in units from the top
};

void drawSky(cairo_t* cr, const Scene& scene, const Params& p) {
  Pattern sky = linearPattern(0, 0, 0, scene.height);
  // Puts the middle colour exactly on the horizon: a horizon of 360 in a height of 600 gives a
  // stop at 0.6.
  double h = scene.horizon / scene.height;
  addStop(sky.get(), 0, p.colour("top"));
  addStop(sky.get(), h, p.colour("middle"));
  addStop(sky.get(), 1, p.colour("bottom"));
  cairo_set_source(cr, sky.get());
  cairo_paint(cr);
  // The radius is a share of the height alone, so the glow stays round at any width.
  paintGlow(cr, p.number("glow_x") * scene.width, p.number("glow_y") * scene.height,
            p.number("glow_radius") * scene.height, p.colour("glow"));
}

// Far lights: pin-point stars and a few large soft out-of-focus spots.
void drawLights(cairo_t* cr, const Scene& scene, Random& random, int count) {
  for (int i = 0; i < count; ++i) {
    double x = random.next() * scene.width;
    double y = random.next() * scene.horizon * 0.95;
    double size = random.between(0.6, 1.8);
    cairo_arc(cr, x, y, size, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.85, 0.9, 1, random.between(0.15, 0.6));
    cairo_fill(cr);
  }
  // Integer division: 100 lights give 12 large spots, and fewer than 8 give none.
  for (int i = 0; i < count / 8; ++i) {
    double x = random.next() * scene.width;
    double y = random.between(0.1, 1.0) * scene.horizon;
    Colour warm = random.next() < 0.5 ? Colour{1, 0.75, 0.3, 0.07} : Colour{0.5, 0.7, 1, 0.07};
    paintGlow(cr, x, y, random.between(12, 40), warm);
  }
}

// Walks from left to right laying blocks of random width until the right edge is passed. Heights
// are scaled by 0.6 in the middle and by 1 at the sides, so a drawn height of 100 becomes 60
// beside the vanishing point and leaves the road's end open.
void drawSkyline(cairo_t* cr, const Scene& scene, Random& random, const Params& p) {
  Colour block = darken(p.colour("middle"), 0.35);
  // Starting left of the edge cuts into the first block, so the row doesn't begin with a full
  // building at the border.
  double x = -10;
  while (x < scene.width) {
    double w = random.between(18, 56);
    double h = random.between(16, 110) * (0.6 + 0.4 * std::abs(x / scene.width - 0.5) * 2);
    cairo_rectangle(cr, x, scene.horizon - h, w - 2, h);
    setSource(cr, withAlpha(block, 0.85));
    cairo_fill(cr);
    for (double wy = scene.horizon - h + 5; wy < scene.horizon - 4; wy += 7) {
      for (double wx = x + 3; wx < x + w - 6; wx += 6) {
        // Lights about one window in five. The bounds of both loops keep each window inside its
        // block and above the horizon.
        if (random.next() < 0.8) continue;
        cairo_rectangle(cr, wx, wy, 2.5, 3);
      }
    }
    // The windows of a block were gathered into one path, so this single fill paints them
    // together.
    setSource(cr, withAlpha(p.colour("lane_colour"), 0.45));
    cairo_fill(cr);
    x += w;
  }
  // Haze over the foot of the blocks; it ends 6 units below the horizon to hide the seam with the
  // road.
  Pattern haze = linearPattern(0, scene.horizon - 60, 0, scene.horizon + 6);
  addStop(haze.get(), 0, withAlpha(p.colour("glow"), 0));
  addStop(haze.get(), 1, withAlpha(p.colour("lane_colour"), 0.22));
  cairo_set_source(cr, haze.get());
  cairo_rectangle(cr, 0, scene.horizon - 60, scene.width, 66);
  cairo_fill(cr);
}

void drawRoad(cairo_t* cr, const Scene& scene, const Params& p) {
  double cx = scene.width / 2;
  double depth = scene.height - scene.horizon;
  double alpha = p.number("road_alpha");
  // The road is 16 units wide at the horizon and 1.9 picture widths at the bottom, so its sides
  // leave the picture before reaching the lower edge.
  cairo_move_to(cr, cx - 8, scene.horizon);
  cairo_line_to(cr, cx + 8, scene.horizon);
  cairo_line_to(cr, cx + scene.width * 0.95, scene.height);
  cairo_line_to(cr, cx - scene.width * 0.95, scene.height);
  cairo_close_path(cr);
  fillDown(cr, {0, scene.horizon, 0, depth}, withAlpha(p.colour("road_colour"), 0),
           withAlpha(p.colour("road_colour"), alpha));
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * 8, scene.horizon);
    cairo_line_to(cr, cx + side * scene.width * 0.95, scene.height);
  }
  cairo_set_line_width(cr, 2);
  // The edge lines fade in from nothing at the horizon, as the road surface does, so no hard tip
  // shows at the vanishing point.
  Pattern edge = linearPattern(0, scene.horizon, 0, scene.height);
  addStop(edge.get(), 0, {1, 1, 1, 0});
  addStop(edge.get(), 1, {1, 1, 1, alpha * 0.5});
  cairo_set_source(cr, edge.get());
  cairo_stroke(cr);
  // The centre dashes, closer together toward the horizon.
  for (int k = 0; k < 14; ++k) {
    // The power squeezes even steps toward the horizon: dash 7 runs from 0.5^2.2, about 0.22 of
    // the depth, to about 0.25, while dash 0 is almost a point. Width and opacity grow with the
    // same values, so nearer dashes look larger and brighter.
    double t0 = std::pow((k + 0.0) / 14, 2.2);
    double t1 = std::pow((k + 0.5) / 14, 2.2);
    double y0 = scene.horizon + depth * t0;
    double y1 = scene.horizon + depth * t1;
    double w0 = 1 + 10 * t0;
    double w1 = 1 + 10 * t1;
    cairo_move_to(cr, cx - w0 / 2, y0);
    cairo_line_to(cr, cx + w0 / 2, y0);
    cairo_line_to(cr, cx + w1 / 2, y1);
    cairo_line_to(cr, cx - w1 / 2, y1);
    cairo_close_path(cr);
    setSource(cr, withAlpha(p.colour("lane_colour"), alpha * (0.3 + 1.2 * t1)));
    cairo_fill(cr);
  }
}

// Thin streaks flying out of the vanishing point.
void drawSpeedLines(cairo_t* cr, const Scene& scene, Random& random, int count) {
  double cx = scene.width / 2;
  double cy = scene.horizon;
  for (int i = 0; i < count; ++i) {
    double angle = random.between(-kPi, kPi);
    // Keeping at least 120 units from the vanishing point leaves the centre of the picture clear
    // of streaks.
    double start = random.between(120, 700);
    double length = random.between(80, 320);
    double dx = std::cos(angle);
    double dy = std::sin(angle);
    Pattern streak = linearPattern(cx + dx * start, cy + dy * start, cx + dx * (start + length),
                                   cy + dy * (start + length));
    double alpha = random.between(0.05, 0.16);
    addStop(streak.get(), 0, {0.8, 0.9, 1, 0});
    // The brightest point lies past the middle, so a streak has a long faint tail inward and a
    // short fade outward.
    addStop(streak.get(), 0.7, {0.8, 0.9, 1, alpha});
    addStop(streak.get(), 1, {0.8, 0.9, 1, 0});
    cairo_move_to(cr, cx + dx * start, cy + dy * start);
    cairo_line_to(cr, cx + dx * (start + length), cy + dy * (start + length));
    cairo_set_source(cr, streak.get());
    cairo_set_line_width(cr, random.between(1, 2.6));
    cairo_stroke(cr);
  }
}

// Darkens outward from a clear middle set slightly above centre. At 1600 by 1200 the radius is
// 1240 and the shade starts at 558; the lower corners, about 1037 away, get some 70 percent of
// strength.
void drawVignette(cairo_t* cr, const Scene& scene, double strength) {
  double radius = std::hypot(scene.width, scene.height) * 0.62;
  Pattern vignette = radialPattern(scene.width / 2, scene.height * 0.45, radius * 0.45, radius);
  addStop(vignette.get(), 0, {0, 0, 0, 0});
  addStop(vignette.get(), 1, {0, 0, 0.02, strength});
  cairo_set_source(cr, vignette.get());
  cairo_paint(cr);
}

void drawBackground(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  Scene scene{job.width, job.height, p.number("horizon") * job.height};
  // The fraction of the seed is dropped. The picture number plays no part, so the pictures of one
  // art share the same scene.
  Random random(static_cast<uint64_t>(p.number("seed")));
  drawSky(cr, scene, p);
  drawLights(cr, scene, random, static_cast<int>(p.number("lights")));
  if (p.flag("skyline")) drawSkyline(cr, scene, random, p);
  drawRoad(cr, scene, p);
  drawSpeedLines(cr, scene, random, static_cast<int>(p.number("speed_lines")));
  drawVignette(cr, scene, p.number("vignette"));
}

}  // namespace

Style backgroundStyle() {
  // The horizon limits keep some sky above and some road below, and hold the middle colour's stop
  // strictly between the other two.
  static constexpr FieldRule kFields[] = {
      {"top", FieldKind::Colour},
      {"middle", FieldKind::Colour},
      {"bottom", FieldKind::Colour},
      {"glow", FieldKind::Colour},
      {"glow_x", FieldKind::Number, 0, 1},
      {"glow_y", FieldKind::Number, 0, 1},
      {"glow_radius", FieldKind::Number, 0, 2},
      {"horizon", FieldKind::Number, 0.05, 0.95},
      {"road_colour", FieldKind::Colour},
      {"lane_colour", FieldKind::Colour},
      {"road_alpha", FieldKind::Number, 0, 1},
      {"speed_lines", FieldKind::Number, 0, 400},
      {"lights", FieldKind::Number, 0, 2000},
      {"skyline", FieldKind::Flag},
      {"vignette", FieldKind::Number, 0, 1},
      {"seed", FieldKind::Number, 0, 1000000},
  };
  return {"background", kFields, drawBackground};
}

}  // namespace zarvella::ui_art
