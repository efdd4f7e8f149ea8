/*
 * Draws a recipe's side and front features in an angled view of the car. draw_features picks the
 * features of one layer and hands each to draw_one, which flattens its outline, places it through
 * on_plane or placed_centre, and fills or strokes the result. Outlines stay in flat model
 * coordinates until that projection, so mirroring and grille spacing are worked out before it.
 * draw_far_twins separately draws the copies on the car's far side. In a glass-only pass,
 * draw_features lets through just glass shapes and circles.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "caption_font.hpp"
#include "car_drawing.hpp"
#include "colour.hpp"
#include "outline_points.hpp"
#include "wheel_art.hpp"

namespace zarvella::art {

namespace {

// Starts inside out so that the first point sets all four edges. An empty point list leaves left
// greater than right.
struct Bounds {
  double left = 1e9;
  double right = -1e9;
  double low = 1e9;
  double high = -1e9;
};

Bounds bounds_of(const std::vector<Point>& points) {
  Bounds b;
  for (const Point& p : points) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.low = std::min(b.low, p.y);
    b.high = std::max(b.high, p.y);
  }
  return b;
}

// Works on its own copy. Negating x is enough because front-plane x is measured from the car's
// centre line.
std::vector<Point> mirrored(std::vector<Point> model) {
  for (Point& p : model) p.x = -p.x;
  return model;
}

// Projects model points onto the feature's surface. On the front plane, at >= 0 puts them at that
// position along the car, and a negative value uses the view's own front surface. On the side
// plane, a negative depth follows the body's inset at each height. A far twin measures depth from
// the other side: with width 1.8, depth 0.1 becomes 1.7.
std::vector<Point> on_plane(const CarContext& c, const Feature& f, const std::vector<Point>& model,
                            bool far_twin = false) {
  if (f.plane == Plane::Front && f.at >= 0) {
    std::vector<Point> out;
    for (const Point& p : model) out.push_back(c.view.at(f.at, p.y, c.view.width() / 2 + p.x));
    return out;
  }
  if (f.plane == Plane::Front) return c.view.front_points(model);
  if (f.depth < 0 && !far_twin) return c.view.side_points(model);
  std::vector<Point> out;
  for (const Point& p : model) {
    const double depth = f.depth < 0 ? c.view.inset(p.y) : f.depth;
    out.push_back(c.view.side_at_depth(p.x, p.y, far_twin ? c.view.width() - depth : depth));
  }
  return out;
}

// A glint along the top of glass and lamps, so they read as glass at a glance.
void add_reflection(const CarContext& c, const std::vector<Point>& shape, Fill fill) {
  cairo_t* cr = c.cr;
  const Bounds b = bounds_of(shape);
  cairo_save(cr);
  polyline_path(cr, shape, true);
  cairo_clip(cr);
  if (fill == Fill::Glass) {
    const double h = b.high - b.low;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    // Two slanted bands, a wide and a narrow one, trimmed by the clip. For left 0, width 1.0 and
    // height 0.4, the first runs from 0.2-0.34 at the bottom to 0.42-0.56 at the top.
    for (double start : {0.2, 0.48}) {
      const double x = b.left + (b.right - b.left) * start;
      cairo_move_to(cr, x, b.low);
      cairo_line_to(cr, x + h * 0.55, b.high);
      cairo_line_to(cr, x + h * 0.55 + h * (start < 0.3 ? 0.35 : 0.15), b.high);
      cairo_line_to(cr, x + h * (start < 0.3 ? 0.35 : 0.15), b.low);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  } else {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    // The highlight spot is never smaller than c.pixel in radius, so it still shows on tiny lamps.
    const double r = std::max(std::min(b.right - b.left, b.high - b.low) * 0.18, c.pixel);
    cairo_arc(cr, b.left + (b.right - b.left) * 0.35, b.low + (b.high - b.low) * 0.68, r, 0,
              2 * std::numbers::pi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void fill_shape(const CarContext& c, const Feature& f, const std::vector<Point>& shape) {
  cairo_t* cr = c.cr;
  // The glass-only pass needs a solid silhouette, so finish, edge line and reflection are skipped.
  if (c.glassOnly) {
    polyline_path(cr, shape, true);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    return;
  }
  const Bounds b = bounds_of(shape);
  polyline_path(cr, shape, true);
  set_finish(c, f.finish, b.low, b.high, f.plane == Plane::Front);
  cairo_fill_preserve(cr);
  const Colour edge = darker(flat_colour(c, f.finish), 0.5);
  set_colour(cr, edge, 0.55);
  cairo_set_line_width(cr, c.pixel);
  cairo_stroke(cr);
  const Fill fill = f.finish.fill;
  if (fill == Fill::Glass || fill == Fill::Lamp) add_reflection(c, shape, fill);
}

// A side part with thickness: the faces it sweeps out across its thickness, then its face.
void draw_thick_shape(const CarContext& c, const Feature& f, bool far_twin) {
  const std::vector<Point> model = flatten(f.points, true);
  const View& v = c.view;
  const double width = v.width();
  const double depth = f.depth;
  const double thick = f.thick;
  auto depth_at = [&v, depth](double y) { return depth < 0 ? v.inset(y) : depth; };
  // Both spans list the smaller depth first. With width 1.8, depth 0.1 and thick 0.05, the near
  // part spans 0.10 to 0.15 and the far twin 1.65 to 1.70. Each lambda has its own type, so both
  // branches are wrapped in std::function to give the conditional a common type.
  DepthSpan span{
      far_twin
          ? std::function<double(double)>([=](double y) { return width - depth_at(y) - thick; })
          : std::function<double(double)>(depth_at),
      far_twin ? std::function<double(double)>([=](double y) { return width - depth_at(y); })
               : std::function<double(double)>([=](double y) { return depth_at(y) + thick; })};
  if (thick > 0) draw_sweep(c, model, span, f.finish, {});
  // Only the twin's face is filled here, at its smaller depth; draw_one fills the near face itself
  // after this returns.
  if (far_twin) {
    std::vector<Point> out;
    for (const Point& p : model)
      out.push_back(v.side_at_depth(p.x, p.y, width - depth_at(p.y) - thick));
    fill_shape(c, f, out);
  }
}

void stroke_line(const CarContext& c, const Feature& f, const std::vector<Point>& line) {
  cairo_t* cr = c.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double width = std::max(f.width, c.pixel * 0.9);
  if (f.finish.fill == Fill::Chrome) {
    polyline_path(cr, line, false);
    set_colour(cr, rgb(0x60666d));
    cairo_set_line_width(cr, width + c.pixel);
    cairo_stroke(cr);
    // Lays a narrow bright line over the dark one, shifted up by 15% of the width, like light
    // catching a rod. The path outlives the restore because cairo does not keep it in the saved
    // state.
    cairo_save(cr);
    cairo_translate(cr, 0, width * 0.15);
    polyline_path(cr, line, false);
    cairo_restore(cr);
    set_colour(cr, rgb(0xeef1f4));
    cairo_set_line_width(cr, width * 0.55);
    cairo_stroke(cr);
    return;
  }
  polyline_path(cr, line, false);
  set_colour(cr, flat_colour(c, f.finish));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void draw_grille(const CarContext& c, const Feature& f, const std::vector<Point>& model) {
  const std::vector<Point> shape = on_plane(c, f, model);
  fill_shape(c, f, shape);
  if (f.bars == Bars::None || f.count <= 0) return;
  cairo_t* cr = c.cr;
  const Bounds b = bounds_of(model);
  cairo_save(cr);
  polyline_path(cr, shape, true);
  cairo_clip(cr);
  set_colour(cr, flat_colour(c, f.barFinish));
  // Samples nine points instead of two so that a bar bends with the surface when on_plane curves
  // it.
  auto bar = [&](Point from, Point to) {
    std::vector<Point> line;
    for (int i = 0; i <= 8; ++i) {
      const double t = i / 8.0;
      line.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    polyline_path(cr, on_plane(c, f, line), false);
  };
  const double across = (b.right - b.left) / f.count;
  // The count is of gaps, not bars: a height of 0.2 with count 5 gives a step of 0.04 and four
  // bars between the edges.
  const double up = (b.high - b.low) / f.count;
  if (f.bars == Bars::Horizontal || f.bars == Bars::Mesh) {
    for (int i = 1; i < f.count; ++i) {
      const double y = b.low + up * i;
      bar({b.left, y}, {b.right, y});
    }
    cairo_set_line_width(cr, std::max(up * 0.38, c.pixel));
    cairo_stroke(cr);
  }
  if (f.bars == Bars::Vertical || f.bars == Bars::Mesh) {
    for (int i = 1; i < f.count; ++i) {
      const double x = b.left + across * i;
      bar({x, b.low}, {x, b.high});
    }
    // The view narrows horizontal distances, so the bar width is based on the projected spacing to
    // keep bars and gaps in proportion.
    const double spacing = f.plane == Plane::Front ? across * c.view.sin() : across * c.view.cos();
    cairo_set_line_width(cr, std::max(spacing * 0.38, c.pixel));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// u is cx with its sign flipped for a mirrored copy. It matters on the front plane only; a side
// feature is placed by cx itself.
Point placed_centre(const CarContext& c, const Feature& f, double u) {
  if (f.plane == Plane::Side) return c.view.side(f.cx, f.cy);
  return f.at >= 0 ? c.view.at(f.at, f.cy, c.view.width() / 2 + u) : c.view.front(u, f.cy);
}

void draw_spare(const CarContext& c, const Feature& f, double u) {
  const Point at = placed_centre(c, f, u);
  WheelLook look = c.recipe.wheels.look;
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // Squeezes the wheel to match the viewing angle. The floor of 0.15 keeps a front-plane spare
  // from shrinking to a sliver when the front is seen almost edge-on.
  cairo_scale(cr, f.plane == Plane::Side ? c.view.cos() : std::max(c.view.sin(), 0.15), 1.0);
  draw_wheel(cr, 0, 0, f.radius, look, c.pixel);
  cairo_restore(cr);
}

void draw_roundel(const CarContext& c, const Feature& f, double u) {
  const Point at = placed_centre(c, f, u);
  const double squeeze = f.plane == Plane::Side ? c.view.cos() : c.view.sin();
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, squeeze, 1.0);
  cairo_arc(cr, 0, 0, f.radius, 0, 2 * std::numbers::pi);
  set_colour(cr, flat_colour(c, f.finish));
  cairo_fill(cr);
  const std::string text = std::to_string(f.number);
  const CaptionFont font;
  cairo_scale(cr, 1.0, -1.0);
  font.select(cr, f.radius * (text.size() > 2 ? 0.9 : 1.25));
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
  cairo_text_path(cr, text.c_str());
  set_colour(cr, rgb(0x111111));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, f.radius * 0.06);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_one(const CarContext& c, const Feature& f, bool flip) {
  const double u = flip ? -f.cx : f.cx;
  switch (f.kind) {
    case FeatureKind::Shape: {
      const std::vector<Point> model = flatten(f.points, true);
      // The swept thickness goes first so that the face filled next covers its near edge.
      if (f.plane == Plane::Side) draw_thick_shape(c, f, false);
      fill_shape(c, f, on_plane(c, f, flip ? mirrored(model) : model));
      break;
    }
    case FeatureKind::Circle: {
      // A circle is symmetric, so mirroring it needs only the flipped centre in u.
      fill_shape(c, f, on_plane(c, f, circle_points(u, f.cy, f.radius)));
      break;
    }
    case FeatureKind::Line: {
      const std::vector<Point> model = flatten(f.points, false);
      stroke_line(c, f, on_plane(c, f, flip ? mirrored(model) : model));
      break;
    }
    case FeatureKind::Grille:
      draw_grille(c, f, flip ? mirrored(flatten(f.points, true)) : flatten(f.points, true));
      break;
    case FeatureKind::Spare:
      draw_spare(c, f, u);
      break;
    case FeatureKind::Roundel:
      draw_roundel(c, f, u);
      break;
  }
}

}  // namespace

void draw_far_twins(const CarContext& c) {
  for (const Feature& f : c.recipe.side) {
    // There is no layer test, so one call draws the far copies from all layers, in recipe order.
    if (f.far && f.kind == FeatureKind::Shape) draw_thick_shape(c, f, true);
  }
}

void draw_features(const CarContext& c, Layer layer) {
  for (const auto* list : {&c.recipe.side, &c.recipe.front}) {
    for (const Feature& f : *list) {
      if (f.layer != layer) continue;
      if (c.glassOnly && !(f.finish.fill == Fill::Glass &&
                           (f.kind == FeatureKind::Shape || f.kind == FeatureKind::Circle))) {
        continue;
      }
      // Seen edge-on, the front has no visible area, and a roundel's horizontal scale would fall
      // to about zero.
      if (f.plane == Plane::Front && c.view.sin() < 1e-3) continue;
      cairo_save(c.cr);
      // Saving covers clips, line caps and transforms but not the path, so leftovers from earlier
      // drawing are cleared separately.
      cairo_new_path(c.cr);
      if (f.mirror) draw_one(c, f, true);
      draw_one(c, f, false);
      cairo_restore(c.cr);
    }
  }
}

}  // namespace zarvella::art
