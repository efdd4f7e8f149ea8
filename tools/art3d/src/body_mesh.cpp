#include "body_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvella::art3d {

namespace {

constexpr int kHeights = 22;  // ring points up each side
constexpr double kStation = 0.025;
constexpr int kCutSplits = 2;  // a quarter of a triangle's size: finer than a pixel

// One ring: up the near side from the centre of the underside to the centre of the roof, then
// down the far side.
std::vector<Vec3> ring(const BodyShape& shape, double x, double split,
                       const std::vector<double>& levels) {
  const BodyShape::Span s = shape.span(x);
  std::vector<double> heights;
  for (int k = 0; k <= kHeights; ++k) {
    const double t = (1.0 - std::cos(std::numbers::pi * k / kHeights)) / 2.0;
    heights.push_back(s.low + (s.high - s.low) * t);
  }
  // Every ring gets the two points beside the split, so the colours meet on a level line.
  if (split >= 0.0) {
    for (double d : {-0.0015, 0.0015}) heights.push_back(std::clamp(split + d, s.low, s.high));
  }
  for (double y : levels) heights.push_back(std::clamp(y, s.low, s.high));
  // The first stays the underside's middle and the last the top's, where the two sides meet.
  std::sort(heights.begin() + 1, heights.end());
  std::vector<Vec3> near;
  for (double y : heights) near.push_back({x, y, shape.half_width(x, y)});
  std::vector<Vec3> all;
  for (const Vec3& p : near) all.push_back({p.x, p.y, shape.centre() + p.z});
  for (std::size_t k = near.size() - 2; k >= 1; --k) {
    all.push_back({x, near[k].y, shape.centre() - near[k].z});
  }
  return all;
}

void close_end(Mesh& mesh, const std::vector<std::uint32_t>& ids, bool front,
               const std::function<std::uint16_t(std::uint32_t, std::uint32_t, std::uint32_t)>&
                   material) {
  Vec3 centre;
  for (std::uint32_t id : ids) centre = centre + mesh.points[id];
  centre = centre * (1.0 / static_cast<double>(ids.size()));
  const std::uint32_t c = mesh.add_point(centre);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::uint32_t a = ids[i];
    const std::uint32_t b = ids[(i + 1) % ids.size()];
    if (front)
      mesh.add_triangle(c, b, a, material(c, b, a));
    else
      mesh.add_triangle(c, a, b, material(c, a, b));
  }
}

// Opens the skin where cut says, splitting the triangles the cut's edge crosses a few times over,
// so the opening follows a window's outline to a few millimetres rather than in steps of a ring's
// spacing (which showed through the glass as teeth where a window reaches into a strong curve).
void open_cut(Mesh& mesh, const std::function<bool(Vec3)>& cut) {
  std::vector<Mesh::Triangle> kept;
  const auto middle = [&](std::uint32_t a, std::uint32_t b) {
    return mesh.add_point((mesh.points[a] + mesh.points[b]) * 0.5,
                          normalised(mesh.normals[a] + mesh.normals[b]));
  };
  const std::function<void(std::uint32_t, std::uint32_t, std::uint32_t, std::uint16_t, int)> visit =
      [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t material, int splits) {
        const bool centre =
            cut((mesh.points[a] + mesh.points[b] + mesh.points[c]) * (1.0 / 3.0));
        const bool whole = cut(mesh.points[a]) == centre && cut(mesh.points[b]) == centre &&
                           cut(mesh.points[c]) == centre;
        if (whole || splits == 0) {
          if (!centre) kept.push_back({a, b, c, material});
          return;
        }
        const std::uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        visit(a, ab, ca, material, splits - 1);
        visit(ab, b, bc, material, splits - 1);
        visit(ca, bc, c, material, splits - 1);
        visit(ab, bc, ca, material, splits - 1);
      };
  const std::vector<Mesh::Triangle> all = mesh.triangles;
  for (const Mesh::Triangle& t : all) visit(t.a, t.b, t.c, t.material, kCutSplits);
  mesh.triangles = std::move(kept);
}

}  // namespace

Mesh body_mesh(const BodyShape& shape, std::uint16_t paint, TwoTone tone,
               const std::function<bool(Vec3)>& cut, const std::vector<double>& levels) {
  Mesh mesh;
  const double from = shape.tail() + 0.002;
  const double to = shape.nose() - 0.002;
  const int stations = std::max(8, static_cast<int>(std::ceil((to - from) / kStation)));
  std::vector<std::vector<std::uint32_t>> rings;
  for (int i = 0; i <= stations; ++i) {
    const double x = from + (to - from) * i / stations;
    std::vector<std::uint32_t> ids;
    for (const Vec3& p : ring(shape, x, tone.at, levels)) ids.push_back(mesh.add_point(p));
    rings.push_back(std::move(ids));
  }
  const auto material = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
    if (tone.at < 0.0) return paint;
    const double y = (mesh.points[p].y + mesh.points[q].y + mesh.points[r].y) / 3.0;
    return (y > tone.at) != tone.below ? tone.other : paint;
  };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const auto& a = rings[i];
    const auto& b = rings[i + 1];
    for (std::size_t k = 0; k < a.size(); ++k) {
      const std::size_t n = (k + 1) % a.size();
      mesh.add_triangle(a[k], b[k], b[n], material(a[k], b[k], b[n]));
      mesh.add_triangle(a[k], b[n], a[n], material(a[k], b[n], a[n]));
    }
  }
  close_end(mesh, rings.front(), false, material);
  close_end(mesh, rings.back(), true, material);
  // The normals of the whole skin, so the skin round a window shades as it would uncut.
  mesh.smooth_normals();
  if (cut) open_cut(mesh, cut);
  return mesh;
}

}  // namespace zarvella::art3d
