/*
 * Draws the shell of a car from its side outline. draw_body fills the near side around the open
 * wheel arches; draw_sweep turns the outline's edges that face the viewer into quads reaching
 * across the car, such as roof, bonnet and nose, and draw_body_sweep applies it to the body.
 * Outlines are in metres with y up from the road, the view turns them into drawing points, and
 * line widths are multiples of c.pixel.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "car_drawing.hpp"
#include "colour.hpp"
#include "outline_points.hpp"

namespace zarvella::art {

namespace {

// Leaves a gap round the tyre: a wheel of radius 0.30 gets an arch of 0.348.
double arch_radius(const PlacedWheel& w) {
  return w.radius * 1.06 + 0.03;
}

// The opening of a wheel arch, squeezed across like the wheel inside it.
void arch_path(const CarContext& c, const PlacedWheel& w) {
  const double ra = arch_radius(w);
  cairo_t* cr = c.cr;
  // Save and restore cover the transformation but not the path, so the squeezed arch stays in the
  // current path for the caller to fill, stroke or clip.
  cairo_save(cr);
  cairo_translate(cr, w.centre.x, w.centre.y);
  cairo_scale(cr, c.view.cos(), 1.0);
  // Without a new subpath, a line would join this arc to the arch added before it.
  cairo_new_sub_path(cr);
  if (w.arch == Arch::Flat) {
    const double top = ra * 0.92;
    const double corner = ra * 0.5;
    // The opening reaches 5 cm below the road, so its bottom edge stays clear of the body.
    cairo_move_to(cr, -ra, -w.centre.y - 0.05);
    cairo_line_to(cr, -ra, top - corner);
    cairo_arc(cr, -ra + corner, top - corner, corner, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_arc(cr, ra - corner, top - corner, corner, 1.5 * std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, ra, -w.centre.y - 0.05);
    cairo_close_path(cr);
  } else {
    cairo_arc(cr, 0, 0, ra, 0, 2 * std::numbers::pi);
  }
  cairo_restore(cr);
}

void open_arches(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  for (const PlacedWheel& w : wheels) {
    if (!w.far && !w.covered) arch_path(c, w);
  }
}

// Everything but the arches, for filling the body around them.
void clip_out_arches(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  cairo_t* cr = c.cr;
  // The rectangle is larger than the car. Under the even-odd rule a point inside both it and an
  // arch counts as outside, which cuts the arch out of the clip.
  cairo_rectangle(cr, -5, -1, c.recipe.length + 10, c.recipe.height + 5);
  open_arches(c, wheels);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void polyline_path(cairo_t* cr, const std::vector<Point>& points, bool closed) {
  if (points.empty()) return;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  if (closed) cairo_close_path(cr);
}

std::vector<Point> body_points(const CarContext& c) {
  return c.view.side_points(flatten(c.recipe.body, true));
}

void draw_body(const CarContext& c, const std::vector<PlacedWheel>& wheels) {
  cairo_t* cr = c.cr;
  const std::vector<Point> body = body_points(c);
  // The dark of the wheel wells shows in the gap between tyre and arch.
  cairo_save(cr);
  polyline_path(cr, body, true);
  // Keeps the dark off the parts of the arches that reach outside the body, such as those below
  // the sill.
  cairo_clip(cr);
  open_arches(c, wheels);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
  cairo_fill(cr);
  cairo_restore(cr);

  cairo_save(cr);
  // The clip goes before the body path because cairo_clip clears the current path.
  clip_out_arches(c, wheels);
  polyline_path(cr, body, true);
  set_finish(c, {Fill::Paint, {}}, 0, c.recipe.height, false);
  cairo_fill_preserve(cr);
  set_colour(cr, darker(c.recipe.paint, 0.55), 0.8);
  cairo_set_line_width(cr, c.pixel * 1.3);
  cairo_stroke(cr);
  cairo_restore(cr);

  // A thin lip round each open arch.
  cairo_save(cr);
  polyline_path(cr, body, true);
  cairo_clip(cr);
  open_arches(c, wheels);
  set_colour(cr, darker(c.recipe.paint, 0.6));
  cairo_set_line_width(cr, c.pixel * 2.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {

// One face ready to paint. A larger key is nearer the viewer; glass marks the faces that a
// glass-only drawing keeps.
struct Quad {
  std::array<Point, 4> corners;
  double key = 0.0;
  Colour colour;
  bool glass = false;
};

// Shoelace formula, positive when the points run counterclockwise with y up. j trails i by one and
// starts at the last point, which closes the outline.
double signed_area(const std::vector<Point>& p) {
  double area = 0.0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    area += (p[j].x * p[i].y - p[i].x * p[j].y);
  }
  return area / 2;
}

// The first match wins, so the order of the surfaces matters where they overlap. Their from and to
// may come in either order; nullptr means the edge keeps the sweep's general finish.
const Surface* surface_at(const std::vector<Surface>& surfaces, Point mid) {
  for (const Surface& s : surfaces) {
    const double from = std::min(s.from, s.to);
    const double to = std::max(s.from, s.to);
    if (mid.x >= from && mid.x <= to && mid.y >= s.low && mid.y <= s.high) return &s;
  }
  return nullptr;
}

// The colour of one face: light from above brightens what faces up, the front is in half shade.
Colour lit(const CarContext& c, Finish finish, Point normal) {
  const Colour base = flat_colour(c, finish);
  if (finish.fill == Fill::Glass) return mix(rgb(0x1d2630), rgb(0x7f93a6), 0.35 + 0.4 * normal.y);
  if (finish.fill == Fill::Dark) return mix(rgb(0x0b0c0e), rgb(0x2b2e33), 0.5 * normal.y);
  return normal.y > 0 ? lighter(base, 0.05 + 0.25 * normal.y) : darker(base, 0.0);
}

// Darkens by up to 0.22 for a face looking straight ahead; faces turned to the tail are left as
// they are.
Colour front_shade(Colour colour, Point normal) {
  return normal.x > 0 ? darker(colour, 0.22 * normal.x) : colour;
}

void fill_quad(const CarContext& c, const std::array<Point, 4>& q, Colour colour) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, q[0].x, q[0].y);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, q[i].x, q[i].y);
  cairo_close_path(cr);
  set_colour(cr, colour);
  cairo_fill_preserve(cr);
  // Stroking in the fill's own colour hides the hairline seams that antialiasing leaves between
  // neighbouring quads.
  cairo_set_line_width(cr, c.pixel * 0.9);
  cairo_stroke(cr);
}

}  // namespace

void draw_sweep(const CarContext& c, const std::vector<Point>& model, const DepthSpan& depths,
                Finish finish, const std::vector<Surface>& surfaces) {
  const View& v = c.view;
  // Fewer than three points enclose nothing, and a view square to the side that does not look down
  // shows no faces across the car.
  if (model.size() < 3 || (v.sin() < 1e-4 && v.rise() < 1e-4)) return;
  const double orientation = signed_area(model) >= 0 ? 1.0 : -1.0;
  std::vector<Quad> quads;
  std::vector<Quad> glass;
  for (std::size_t i = 0; i < model.size(); ++i) {
    const Point a = model[i];
    const Point b = model[(i + 1) % model.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated points give an edge without direction, and dividing by its length would spoil the
    // normal.
    if (length < 1e-6) continue;
    // The orientation makes normals point outwards whichever way the outline runs.
    // Counterclockwise, a roof edge from (3, 1.4) to (1, 1.4) gives (0, 1), straight up.
    const Point normal{orientation * (b.y - a.y) / length, -orientation * (b.x - a.x) / length};
    // Skips faces turned away from the viewer or seen edge on.
    if (normal.x * v.sin() + normal.y * v.rise() <= 1e-6) continue;
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Surface* surface = surface_at(surfaces, mid);
    const Finish own = surface ? surface->finish : finish;
    const double nearA = depths.near(a.y);
    const double nearB = depths.near(b.y);
    const double farA = depths.far(a.y);
    const double farB = depths.far(b.y);
    const double key = mid.x * v.sin() + mid.y * v.rise();
    const bool pillars = surface && surface->pillar > 0;
    const Finish body = pillars ? finish : own;
    quads.push_back(
        {{v.at(a.x, a.y, nearA), v.at(b.x, b.y, nearB), v.at(b.x, b.y, farB), v.at(a.x, a.y, farA)},
         key,
         front_shade(lit(c, body, normal), normal),
         body.fill == Fill::Glass});
    // The full face above was painted in the general finish; the surface's own finish goes on a
    // narrower panel over it. With a pillar of 0.06, a face from depth 0.1 to 1.6 gets a panel
    // from 0.16 to 1.54.
    if (pillars) {
      const double p = surface->pillar;
      glass.push_back({{v.at(a.x, a.y, nearA + p), v.at(b.x, b.y, nearB + p),
                        v.at(b.x, b.y, farB - p), v.at(a.x, a.y, farA - p)},
                       key,
                       front_shade(lit(c, own, normal), normal),
                       own.fill == Fill::Glass});
    }
  }
  // Painting in rising key order lets nearer faces cover farther ones; the stable sort keeps the
  // outline's order for equal keys.
  std::stable_sort(quads.begin(), quads.end(),
                   [](const Quad& l, const Quad& r) { return l.key < r.key; });
  // The panels follow after all the full faces, so none of those can cover them. A glass-only
  // drawing drops what is not glass and paints the rest black.
  for (const auto* list : {&quads, &glass}) {
    for (const Quad& q : *list) {
      if (!c.glassOnly || q.glass) fill_quad(c, q.corners, c.glassOnly ? Colour{} : q.colour);
    }
  }
}

void draw_body_sweep(const CarContext& c) {
  const View& v = c.view;
  const double width = v.width();
  // Depth is measured inwards from the near side's widest point: with a width of 1.7 and an inset
  // of 0.2 at some height, the face there spans 0.2 to 1.5.
  const DepthSpan depths{[&v](double y) { return v.inset(y); },
                         [&v, width](double y) { return width - v.inset(y); }};
  draw_sweep(c, flatten(c.recipe.body, true), depths, {Fill::Paint, {}}, c.recipe.surfaces);
}

}  // namespace zarvella::art
