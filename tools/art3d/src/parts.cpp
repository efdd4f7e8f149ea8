#include "parts.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "body_mesh.hpp"
#include "race_number.hpp"
#include "triangulate.hpp"
#include "wheel_mesh.hpp"

namespace zarvella::art3d {

namespace {

using Place = std::function<Vec3(double, double)>;

constexpr double kMaxEdge = 0.03;
// How far below the top of the side view a part laid on the side stops.
constexpr double kTopRim = 0.06;
// How far an open car's windscreen leans back for each metre of its height.
constexpr double kScreenRake = 0.55;
constexpr double kHalfPi = 1.5707963267948966;
// How far down a surface faces where a part of the face or the tail no longer follows it.
constexpr double kFacingDown = 0.6;
// The slope (rise over run) past which the top no longer carries a part seen from above.
constexpr double kSteepTop = 2.0;
// The black band round a window's edge, wider than the uncut strip of body under the glass.
constexpr double kGlassBand = 0.028;

// Whether a stretch of the upper faces reaches this place along the car.
bool surface_spans(const BodyShape& shape, const art::Surface& s, double x) {
  const BodyShape::Span span = shape.span(x);
  return x >= s.from && x <= s.to && span.high >= s.low && span.high <= s.high + 0.02;
}

// How far across the car a stretch of the upper faces reaches at this place.
double surface_reach(const BodyShape& shape, const art::Surface& s, double x) {
  const BodyShape::Span span = shape.span(x);
  const double y = std::clamp(s.low, span.low, span.high);
  // Glass stops short of the side glass; a two-tone roof reaches the side's own paint,
  // which stops just below it, so no body colour shows between them.
  const double margin = s.finish.fill == art::Fill::Glass ? s.pillar * 1.5 + 0.03 : s.pillar;
  return std::max(shape.half_width(x, y), shape.half_width(x, span.high - 0.05)) - margin;
}

// Whether most of a side part stands above the body: an open car's windscreen seen edge-on.
bool above(const BodyShape& shape, const std::vector<art::Point>& poly) {
  int count = 0;
  for (const art::Point& p : poly)
    if (p.y > shape.span(std::clamp(p.x, shape.tail(), shape.nose())).high + 0.02) ++count;
  return count * 2 > static_cast<int>(poly.size());
}

bool inside(const std::vector<art::Point>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const art::Point a = poly[i];
    const art::Point b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// A point of a part and the panel's outward direction there, from the placing function's slopes.
void add_patch(Mesh& mesh, const std::vector<Triangle2>& triangles, const Place& place,
               Vec3 outward, double lift, std::uint16_t material) {
  const double h = 0.004;
  for (const Triangle2& t : triangles) {
    // A part the body does not carry there (a strip crossing a wheel arch) is left out.
    if (std::isnan(place(t[0].x, t[0].y).x) || std::isnan(place(t[1].x, t[1].y).x) ||
        std::isnan(place(t[2].x, t[2].y).x))
      continue;
    Vec3 at[3], normal[3];
    int down = 0;
    for (int k = 0; k < 3; ++k) {
      const art::Point q = t[k];
      at[k] = place(q.x, q.y);
      const Vec3 du = place(q.x + h, q.y) - place(q.x - h, q.y);
      const Vec3 dv = place(q.x, q.y + h) - place(q.x, q.y - h);
      normal[k] = normalised(cross(du, dv));
      if (dot(normal[k], outward) < 0.0) normal[k] = normal[k] * -1.0;
      if (normal[k].y < -kFacingDown) ++down;
    }
    // A part of the face or the tail reaching where the body curves under is drawn out into
    // streaks along the underside: that part of it is left out.
    if (outward.y == 0.0 && outward.z == 0.0 && down == 3) continue;
    std::uint32_t ids[3];
    for (int k = 0; k < 3; ++k) ids[k] = mesh.add_point(at[k] + normal[k] * lift, normal[k]);
    mesh.add_triangle(ids[0], ids[1], ids[2], material);
  }
}

std::vector<art::Point> outline_of(const art::Feature& f) {
  switch (f.kind) {
    case art::FeatureKind::Circle:
    case art::FeatureKind::Roundel:
      return art::circle_points(f.cx, f.cy, f.radius);
    default:
      return art::flatten(f.points, true);
  }
}

// The bars of a grille: strokes across its opening at even spacing.
std::vector<Triangle2> grille_bars(const art::Feature& f, const std::vector<art::Point>& poly) {
  std::vector<Triangle2> out;
  if (f.bars == art::Bars::None || f.count <= 0 || poly.size() < 3) return out;
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const art::Point& p : poly) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const auto crossing = [&](bool horizontal, double at) {
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const art::Point a = poly[i];
      const art::Point b = poly[(i + 1) % poly.size()];
      const double ca = horizontal ? a.y : a.x;
      const double cb = horizontal ? b.y : b.x;
      if ((ca <= at) == (cb <= at)) continue;
      const double t = (at - ca) / (cb - ca);
      const double v = horizontal ? a.x + (b.x - a.x) * t : a.y + (b.y - a.y) * t;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  const bool rows = f.bars == art::Bars::Horizontal || f.bars == art::Bars::Mesh;
  const bool columns = f.bars == art::Bars::Vertical || f.bars == art::Bars::Mesh;
  const double bar = std::min((y1 - y0), (x1 - x0)) / (f.count * 3.0 + 1.0);
  for (int i = 1; i <= f.count; ++i) {
    if (rows) {
      const double y = y0 + (y1 - y0) * i / (f.count + 1);
      const auto [a, b] = crossing(true, y);
      if (a < b) {
        const auto s = stroke({{a, y}, {b, y}}, bar, kMaxEdge);
        out.insert(out.end(), s.begin(), s.end());
      }
    }
    if (columns) {
      const double x = x0 + (x1 - x0) * i / (f.count + 1);
      const auto [a, b] = crossing(false, x);
      if (a < b) {
        const auto s = stroke({{x, a}, {x, b}}, bar, kMaxEdge);
        out.insert(out.end(), s.begin(), s.end());
      }
    }
  }
  return out;
}

// A part with a thickness inwards (a wing, a mudguard, a running board) as a solid slab.
void add_slab(Mesh& mesh, const std::vector<art::Point>& poly, double outer, double thick,
              double sign, std::uint16_t material) {
  const double inner = outer - thick;
  for (const Triangle2& t : triangulate(poly, 1.0)) {
    for (double z : {outer, inner}) {
      const Vec3 n{0.0, 0.0, (z == outer ? 1.0 : -1.0) * sign};
      std::uint32_t ids[3];
      for (int k = 0; k < 3; ++k) ids[k] = mesh.add_point({t[k].x, t[k].y, z * sign}, n);
      mesh.add_triangle(ids[0], ids[1], ids[2], material);
    }
  }
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const art::Point a = poly[i];
    const art::Point b = poly[(i + 1) % poly.size()];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l < 1e-9) continue;
    // Leaning the edge's normal outwards makes the slab read as a rounded pressing.
    Vec3 edge{(b.y - a.y) / l, -(b.x - a.x) / l, 0.0};
    const Vec3 rounded = normalised(Vec3{edge.x, edge.y, 0.7 * sign});
    const std::uint32_t a0 = mesh.add_point({a.x, a.y, outer * sign}, rounded);
    const std::uint32_t b0 = mesh.add_point({b.x, b.y, outer * sign}, rounded);
    const std::uint32_t a1 = mesh.add_point({a.x, a.y, inner * sign}, edge);
    const std::uint32_t b1 = mesh.add_point({b.x, b.y, inner * sign}, edge);
    mesh.add_triangle(a0, b0, b1, material);
    mesh.add_triangle(a0, b1, a1, material);
  }
}

class PartLayer {
 public:
  PartLayer(const art::CarRecipe& r, const BodyShape& s, MaterialTable& m)
      : recipe_(r), shape_(s), materials_(m) {}

  void side(const art::Feature& f, double lift) {
    const std::uint16_t material = materials_.of(f.finish);
    const std::vector<art::Point> poly = outline_of(f);
    if (f.layer == art::Layer::Back) {
      behind(poly, material);
      return;
    }
    // A panel in the two-tone's own colour is what the flat drawing paints the two-tone with;
    // the 3D body is already in that colour there, and the panel would only shimmer on it.
    if (two_tone_panel(f)) return;
    if (f.kind == art::FeatureKind::Spare) {
      // Carried in the wing, its outer face flush with the car's widest point.
      const double z = recipe_.width / 2.0 - 0.13 * f.radius * 2.0;
      mesh_.append(
          spare_wheel(recipe_.wheels.look, f.radius * 2.0, {f.cx, f.cy, z}, 1.0, materials_));
      return;
    }
    // An open car's windscreen seen edge-on in the side view stands above the body; in 3D the
    // screen itself is laid across the car.
    if (f.finish.fill == art::Fill::Glass && above_body(poly)) return;
    const bool twin = f.far || f.finish.fill == art::Fill::Glass;
    // A side window: the body behind it is cut away (Glazing), so the cabin shows through it.
    const std::uint16_t pane = f.finish.fill == art::Fill::Glass && f.kind == art::FeatureKind::Shape
                                   ? materials_.of(Material{{0.08, 0.1, 0.14}, Sheen::Window})
                                   : material;
    if (f.thick > 0.0 && f.kind == art::FeatureKind::Shape) {
      for (const double sign : twin ? std::vector{1.0, -1.0} : std::vector{1.0}) {
        mesh_.append(body_mesh(BodyShape(part_form(recipe_, f, sign)), material));
      }
      return;
    }
    for (const double sign : twin ? std::vector{1.0, -1.0} : std::vector{1.0}) {
      const Place place = [&, sign](double x, double y) { return side_point(f, x, y, sign); };
      lay(f, poly, place, {0.0, 0.0, sign}, lift, pane);
      // The black band round a pane, as on the real glass: it hides where the body behind the
      // window is cut away, which the tinted glass would otherwise show as a jagged edge.
      if (pane != material)
        add_patch(mesh_, rim(poly, kGlassBand, kMaxEdge), place, {0.0, 0.0, sign}, lift + 0.002,
                  band());
    }
  }

  std::uint16_t band() { return materials_.of(Material{{0.03, 0.035, 0.04}, Sheen::Glass}); }

  // A part of the nose, or with tail set of the tail; u across from the centre line, negative
  // towards the near side.
  void end(const art::Feature& f, double lift, bool tail) {
    if (two_tone_panel(f)) return;
    const std::vector<art::Point> poly = outline_of(f);
    // Glass standing free of the body is an open car's windscreen: clear, raked back, framed.
    // A part drawn behind it at the same place is its frame: only its rim is laid, so the screen
    // stays clear.
    const bool screen = !tail && f.at >= 0.0 && f.finish.fill == art::Fill::Glass;
    const bool frame = !tail && !screen && f.at >= 0.0 && screen_at(f.at);
    const std::uint16_t material =
        screen                                  ? materials_.of(Material{{0.78, 0.84, 0.88}, Sheen::Screen})
        : f.kind == art::FeatureKind::Circle ? materials_.of_lens(f.finish)
                                                : materials_.of(f.finish);
    double low = 1e9;
    for (const art::Point& p : poly) low = std::min(low, p.y);
    for (const double mirror : f.mirror ? std::vector{1.0, -1.0} : std::vector{1.0}) {
      const Place place = [&, mirror](double u, double y) {
        double across = u * mirror;
        const double x = screen || frame ? f.at - (y - low) * kScreenRake
                         : f.at >= 0.0   ? f.at
                         : tail          ? shape_.rear_at(across, y)
                                         : shape_.front_at(across, y);
        // A part wider than the body near its end keeps to the body's side instead of standing
        // out in the air (the bus's flat face, drawn to the full width).
        if (!screen && !frame && f.at < 0.0) {
          const double w = shape_.half_width(x, y);
          // Below or above the body's end there is nothing to lay the part on: left out, where
          // it hung in the air and streaked under the nose.
          const BodyShape::Span span = shape_.span(tail ? x + 0.01 : x - 0.01);
          if (w <= 0.0 && (y < span.low - 0.005 || y > span.high + 0.005))
            return Vec3{std::nan(""), y, -across};
          if (w < std::abs(across)) across = std::copysign(w, across);
        }
        return Vec3{x, y, -across};
      };
      if (screen || frame) {
        if (!frame) lay(f, poly, place, {1.0, 0.0, 0.0}, lift, material);
        if (frame || !framed_.count(f.at)) {
          std::vector<art::Point> rim = poly;
          rim.push_back(poly.front());
          add_patch(mesh_, stroke(rim, frame ? 0.05 : 0.03, kMaxEdge), place, {1.0, 0.0, 0.0},
                    lift + 0.003,
                    frame ? material : materials_.of(art::Finish{art::Fill::Chrome, {}}));
        }
        continue;
      }
      lay(f, poly, place, {tail ? -1.0 : 1.0, 0.0, 0.0}, lift, material);
    }
  }

  // A part seen from above (a stripe over the bonnet and the roof): u across, along the car.
  void top(const art::Feature& f, double lift) {
    const std::uint16_t material = materials_.of(f.finish);
    for (const double mirror : f.mirror ? std::vector{1.0, -1.0} : std::vector{1.0}) {
      const Place place = [&, mirror](double u, double along) {
        const double x = std::clamp(along, shape_.tail() + 0.003, shape_.nose() - 0.003);
        const double z = -u * mirror;
        const double y = shape_.top_at(x, z);
        // Seen from above, a part stops where the top turns down steeply into the nose or the
        // sides: laid on there it ran down under the nose in streaks.
        const double d = 0.01;
        const double across = shape_.top_at(x, z + d) - shape_.top_at(x, z - d);
        const double along_ = shape_.top_at(std::min(x + d, shape_.nose() - 0.003), z) -
                              shape_.top_at(std::max(x - d, shape_.tail() + 0.003), z);
        if (std::max(std::abs(across), std::abs(along_)) > 2.0 * d * kSteepTop ||
            shape_.half_width(x, y) < std::abs(z) - 0.002)
          return Vec3{std::nan(""), y, z};
        return Vec3{x, y, z};
      };
      lay(f, outline_of(f), place, {0.0, 1.0, 0.0}, lift, material);
    }
  }

  // The places along the car of the free-standing screens, and of those with a frame part.
  void note_screens(const std::vector<art::Feature>& front) {
    for (const art::Feature& f : front) {
      if (f.at >= 0.0 && f.finish.fill == art::Fill::Glass) screens_.insert(f.at);
    }
    for (const art::Feature& f : front) {
      if (f.at >= 0.0 && f.finish.fill != art::Fill::Glass && screen_at(f.at)) framed_.insert(f.at);
    }
  }
  bool screen_at(double at) const { return screens_.count(at) > 0; }

  // A glazed or two-tone stretch of the upper faces, across the car between its pillars; the
  // pillars are drawn wider than in the side view, since here the side glass runs up to them.
  void surface(const art::Surface& s, double lift) {
    // A windscreen catches more of the sky than the side glass does, which keeps the two apart.
    const std::uint16_t material = s.finish.fill == art::Fill::Glass
                                       ? materials_.of(Material{{0.34, 0.4, 0.47}, Sheen::Window})
                                       : materials_.of(s.finish);
    const bool glass = s.finish.fill == art::Fill::Glass;
    const double step = 0.015;
    std::vector<double> xs;
    for (double x = std::max(s.from, shape_.tail()); x <= std::min(s.to, shape_.nose());
         x += step) {
      if (surface_spans(shape_, s, x)) xs.push_back(x);
    }
    constexpr int kAcross = 24;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const auto reach = [&](double x) { return surface_reach(shape_, s, x); };
      const double r0 = reach(xs[i]);
      const double r1 = reach(xs[i + 1]);
      if (r0 <= 0.02 || r1 <= 0.02) continue;
      std::vector<Triangle2> cells, rim;
      // Closer together towards the edges, where the top curves down into the sides: a wide cell
      // there would cut under the curve and let the body show through in teeth.
      const auto across = [](int j) { return std::sin((-1.0 + 2.0 * j / kAcross) * kHalfPi); };
      for (int j = 0; j < kAcross; ++j) {
        const double f0 = across(j);
        const double f1 = across(j + 1);
        const art::Point a{xs[i], f0}, b{xs[i + 1], f0}, c{xs[i + 1], f1}, d{xs[i], f1};
        // A window's edge is its black band: it covers the strip where the body under the glass
        // is not cut away, which would show through the tint as paint.
        const bool edge = glass && (i == 0 || i + 2 >= xs.size() || xs[i] < xs.front() + kGlassBand ||
                                    xs[i + 1] > xs.back() - kGlassBand ||
                                    std::max(std::abs(f0), std::abs(f1)) * std::min(r0, r1) >
                                        std::min(r0, r1) - kGlassBand);
        (edge ? rim : cells).push_back({a, b, c});
        (edge ? rim : cells).push_back({a, c, d});
      }
      const Place place = [&](double x, double f) {
        const double z = f * (x <= xs[i] ? r0 : r0 + (r1 - r0) * (x - xs[i]) / (xs[i + 1] - xs[i]));
        return Vec3{x, std::max(shape_.top_at(x, z), s.low), z};
      };
      add_patch(mesh_, cells, place, {0.0, 1.0, 0.0}, lift, material);
      add_patch(mesh_, rim, place, {0.0, 1.0, 0.0}, lift, band());
    }
    if (s.finish.fill == art::Fill::Glass && xs.size() > 3) wipers(s, xs, lift);
  }

  // A windscreen's parked wipers and the dark scuttle below them, where the bonnet ends: what
  // tells a windscreen from the bonnet it runs into.
  void wipers(const art::Surface& s, const std::vector<double>& xs, double lift) {
    const bool towards_nose = shape_.span(xs.back()).high < shape_.span(xs.front()).high;
    // Only the screen the camera looks at: the windscreen, or the rear window seen from behind.
    if (towards_nose == recipe_.body3d.fromBehind) return;
    const double base = towards_nose ? xs.back() : xs.front();
    const double up = towards_nose ? -1.0 : 1.0;  // along the car, up the glass
    const double reach = surface_reach(shape_, s, base);
    if (reach < 0.3) return;
    const std::uint16_t dark = materials_.of(art::Finish{art::Fill::Dark, {}});
    const Place on_top = [&](double x, double z) {
      const double xc = std::clamp(x, shape_.tail(), shape_.nose());
      return Vec3{xc, shape_.top_at(xc, z), z};
    };
    // The scuttle: a dark strip across the car just ahead of the glass.
    const std::vector<art::Point> scuttle{{base - up * 0.005, -reach}, {base - up * 0.005, reach},
                                          {base - up * 0.05, reach}, {base - up * 0.05, -reach}};
    add_patch(mesh_, triangulate(scuttle, kMaxEdge), on_top, {0.0, 1.0, 0.0}, lift, dark);
    // Two wipers parked along the glass's foot, each rising a little towards the middle.
    const double arm = reach * 0.62;
    for (const double start : {-reach * 0.85, reach * 0.05}) {
      const std::vector<art::Point> line{{base + up * 0.025, start},
                                         {base + up * 0.075, start + arm}};
      add_patch(mesh_, stroke(line, 0.014, kMaxEdge), on_top, {0.0, 1.0, 0.0}, lift + 0.004,
                dark);
    }
  }

  Mesh take() { return std::move(mesh_); }

  // A part drawn behind the body in the side view stands on the centre line, as wide as it is
  // tall: a spare wheel on the tail, a tank behind the seats.
  void behind(const std::vector<art::Point>& poly, std::uint16_t material) {
    double low = 1e9, high = -1e9;
    for (const art::Point& p : poly) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    const double half = std::min((high - low) / 2.0, recipe_.width / 2.0);
    add_slab(mesh_, poly, half, 2.0 * half, 1.0, material);
  }

 private:
  // A shape in the two-tone's colour lying within its part of the body (to a few centimetres).
  bool two_tone_panel(const art::Feature& f) const {
    const art::Body3d& b = recipe_.body3d;
    if (b.twoToneAt < 0.0 || f.kind != art::FeatureKind::Shape || f.thick > 0.0 ||
        f.finish.fill != b.twoTone.fill || f.finish.fill == art::Fill::Custom)
      return false;
    for (const art::Vertex& v : f.points) {
      const bool inside = b.twoToneBelow ? v.y <= b.twoToneAt + 0.05 : v.y >= b.twoToneAt - 0.05;
      if (!inside) return false;
    }
    return true;
  }

  bool above_body(const std::vector<art::Point>& poly) const { return above(shape_, poly); }

  Vec3 side_point(const art::Feature& f, double x, double y, double sign) const {
    const double xc = std::clamp(x, shape_.tail(), shape_.nose());
    if (f.depth < 0.0 && shape_.in_arch(xc, y)) return {std::nan(""), y, 0.0};
    const BodyShape::Span span = shape_.span(xc);
    // A stripe drawn along the top of the side view would lie on the roof's curve edge-on; in 3D
    // it keeps to the side below the curve.
    if (f.kind == art::FeatureKind::Line && f.depth < 0.0 && y > shape_.crown_from(xc) &&
        x > shape_.tail() && x < shape_.nose())
      return {std::nan(""), y, 0.0};
    // A panel drawn up to the top of the side view (a two-tone upper body) stops a little below
    // the top, where the side turns over into the roof, instead of reaching across it in slivers.
    const bool inside = x > shape_.tail() && x < shape_.nose();
    const double rim = span.high - kTopRim;
    if (f.depth < 0.0 && inside && y > rim && y <= span.high + 0.01)
      return {x, rim, shape_.half_width(xc, rim) * sign};
    double z = f.depth >= 0.0 ? recipe_.width / 2.0 - f.depth : shape_.half_width(xc, y);
    // A part standing clear of the outline (a bumper's end) keeps the side's width there.
    if (z < 0.05) z = shape_.half_width(xc, std::clamp(y, span.low + 0.07, span.high - 0.07));
    return {x, y, z * sign};
  }

  void lay(const art::Feature& f, const std::vector<art::Point>& poly, const Place& place,
           Vec3 outward, double lift, std::uint16_t material) {
    switch (f.kind) {
      case art::FeatureKind::Line:
        add_patch(mesh_, stroke(art::flatten(f.points, false), f.width, kMaxEdge), place, outward,
                  lift, material);
        return;
      case art::FeatureKind::Spare:
        return;
      case art::FeatureKind::Roundel: {
        add_patch(mesh_, triangulate(poly, kMaxEdge), place, outward, lift, material);
        const double height = f.radius * (f.number > 99 ? 0.62 : f.number > 9 ? 0.95 : 1.2);
        add_patch(mesh_, race_number(f.number, f.cx, f.cy, height), place, outward, lift + 0.002,
                  materials_.of(Material{{0.07, 0.07, 0.08}, Sheen::Paint}));
        return;
      }
      case art::FeatureKind::Grille:
        add_patch(mesh_, triangulate(poly, kMaxEdge), place, outward, lift, material);
        add_patch(mesh_, grille_bars(f, poly), place, outward, lift + 0.002,
                  materials_.of(f.barFinish));
        return;
      default:
        add_patch(mesh_, triangulate(poly, kMaxEdge), place, outward, lift, material);
    }
  }

  const art::CarRecipe& recipe_;
  const BodyShape& shape_;
  MaterialTable& materials_;
  Mesh mesh_;
  std::set<double> screens_;
  std::set<double> framed_;
};

}  // namespace

Mesh parts_mesh(const art::CarRecipe& recipe, const BodyShape& shape, MaterialTable& materials) {
  PartLayer layer(recipe, shape, materials);
  double lift = 0.004;
  for (const art::Surface& s : recipe.surfaces)
    layer.surface(s, s.finish.fill == art::Fill::Glass ? 0.012 : lift);
  for (const art::Feature& f : recipe.side) layer.side(f, lift += 0.0012);
  lift = 0.004;
  layer.note_screens(recipe.front);
  for (const art::Feature& f : recipe.front) layer.end(f, lift += 0.0012, false);
  lift = 0.004;
  for (const art::Feature& f : recipe.body3d.rear) layer.end(f, lift += 0.0012, true);
  // Over the surfaces (a stripe crosses a two-tone roof), under nothing else.
  lift = 0.006;
  for (const art::Feature& f : recipe.body3d.top) layer.top(f, lift += 0.0012);
  return layer.take();
}

Glazing::Glazing(const art::CarRecipe& recipe, const BodyShape& shape) : shape_(shape) {
  for (const art::Feature& f : recipe.side) {
    if (f.finish.fill != art::Fill::Glass || f.kind != art::FeatureKind::Shape) continue;
    std::vector<art::Point> poly = art::flatten(f.points, true);
    if (above(shape, poly)) continue;
    for (const art::Point& p : poly) {
      from_ = std::min(from_, p.x);
      to_ = std::max(to_, p.x);
    }
    side_.push_back(std::move(poly));
  }
  for (const art::Surface& s : recipe.surfaces) {
    if (s.finish.fill != art::Fill::Glass) continue;
    screens_.push_back(s);
    from_ = std::min(from_, std::max(s.from, shape.tail()));
    to_ = std::max(to_, std::min(s.to, shape.nose()));
  }
}

// A few centimetres in from the glass's edge, so the cut is always covered by the pane.
constexpr double kGlassInset = 0.02;

std::vector<double> Glazing::levels() const {
  std::vector<double> out;
  for (const auto& poly : side_) {
    double low = 1e9, high = -1e9;
    for (const art::Point& p : poly) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    for (double y : {low + kGlassInset + 0.002, high - kGlassInset - 0.002})
      if (std::none_of(out.begin(), out.end(), [&](double v) { return std::abs(v - y) < 0.01; }))
        out.push_back(y);
  }
  return out;
}

double Glazing::sill() const {
  double low = 1e9;
  for (const auto& poly : side_)
    for (const art::Point& p : poly) low = std::min(low, p.y);
  return side_.empty() ? -1.0 : low;
}

bool Glazing::behind_glass(Vec3 p, double depth) const {
  constexpr double kInset = kGlassInset;
  for (const auto& poly : side_) {
    if (inside(poly, p.x, p.y) && inside(poly, p.x - kInset, p.y) &&
        inside(poly, p.x + kInset, p.y) && inside(poly, p.x, p.y - kInset) &&
        inside(poly, p.x, p.y + kInset))
      return true;
  }
  for (const art::Surface& s : screens_) {
    if (!surface_spans(shape_, s, p.x - kInset) || !surface_spans(shape_, s, p.x + kInset))
      continue;
    if (p.y < s.low + kInset) continue;
    const double reach = std::min(surface_reach(shape_, s, p.x - kInset),
                                  surface_reach(shape_, s, p.x + kInset));
    if (std::abs(p.z - shape_.centre()) < reach - kInset &&
        p.y >= shape_.top_at(p.x, p.z) - depth)
      return true;
  }
  return false;
}

}  // namespace zarvella::art3d
