#include "wheel_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "body_shape.hpp"

namespace zarvella::art3d {

namespace {

constexpr int kAround = 64;
constexpr double kTau = 2.0 * std::numbers::pi;

// A wheel's own frame: radius out from the hub, angle round it, and offset along the axle
// outwards from the car.
struct WheelFrame {
  Vec3 centre;
  double outward;  // +1: the face looks towards +z

  Vec3 at(double radius, double angle, double offset) const {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
            centre.z + offset * outward};
  }
  Vec3 axis() const { return {0.0, 0.0, outward}; }
};

// A surface of revolution round the axle through the profile's (radius, offset) points.
void revolve(Mesh& mesh, const WheelFrame& w, const std::vector<std::pair<double, double>>& profile,
             std::uint16_t material) {
  std::vector<std::vector<std::uint32_t>> rows;
  for (const auto& [radius, offset] : profile) {
    std::vector<std::uint32_t> row;
    for (int i = 0; i < kAround; ++i)
      row.push_back(mesh.add_point(w.at(radius, kTau * i / kAround, offset)));
    rows.push_back(std::move(row));
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    for (int i = 0; i < kAround; ++i) {
      const int j = (i + 1) % kAround;
      mesh.add_triangle(rows[r][i], rows[r + 1][i], rows[r + 1][j], material);
      mesh.add_triangle(rows[r][i], rows[r + 1][j], rows[r][j], material);
    }
  }
}

// A flat disc facing outwards (hub faces, the dark well behind spokes), or its upper half.
void disc(Mesh& mesh, const WheelFrame& w, double radius, double offset, std::uint16_t material,
          bool upper_half = false) {
  const std::uint32_t c = mesh.add_point(w.at(0.0, 0.0, offset), w.axis());
  std::vector<std::uint32_t> rim;
  const double sweep = upper_half ? kTau / 2.0 : kTau;
  const int steps = upper_half ? kAround / 2 : kAround;
  for (int i = 0; i <= steps; ++i)
    rim.push_back(mesh.add_point(w.at(radius, sweep * i / steps, offset), w.axis()));
  for (int i = 0; i < steps; ++i) mesh.add_triangle(c, rim[i], rim[i + 1], material);
}

// One spoke: a flat bar from the hub to the rim, a little proud of the wheel's well.
void spoke(Mesh& mesh, const WheelFrame& w, double from, double to, double angle, double half,
           double offset, std::uint16_t material) {
  const double spread = half / from;
  const double spreadOut = half * 0.8 / to;
  const Vec3 p[4] = {w.at(from, angle - spread, offset), w.at(to, angle - spreadOut, offset - 0.01),
                     w.at(to, angle + spreadOut, offset - 0.01),
                     w.at(from, angle + spread, offset)};
  std::uint32_t ids[4];
  for (int k = 0; k < 4; ++k) ids[k] = mesh.add_point(p[k], w.axis());
  mesh.add_triangle(ids[0], ids[1], ids[2], material);
  mesh.add_triangle(ids[0], ids[2], ids[3], material);
}

void rim(Mesh& mesh, const WheelFrame& w, const art::WheelLook& look, double rimR, double face,
         MaterialTable& materials, bool backed) {
  const std::uint16_t metal = materials.of(Material{look.rimColour, Sheen::Satin});
  const std::uint16_t chrome = materials.of(Material{{0.85, 0.87, 0.9}, Sheen::Chrome});
  const std::uint16_t dark = materials.of(Material{{0.06, 0.06, 0.07}, Sheen::Matte});
  // The rim's lip, then the face set back into the wheel.
  revolve(mesh, w, {{rimR, face}, {rimR * 0.93, face + 0.004}, {rimR * 0.86, face - 0.02}}, metal);
  using art::RimStyle;
  switch (look.rim) {
    case RimStyle::Hubcap:
      disc(mesh, w, rimR * 0.86, face - 0.02, metal);
      revolve(mesh, w,
              {{rimR * 0.7, face - 0.015},
               {rimR * 0.5, face + 0.01},
               {rimR * 0.25, face + 0.022},
               {0.0, face + 0.026}},
              chrome);
      return;
    case RimStyle::Steel:
      disc(mesh, w, rimR * 0.86, face - 0.02, metal);
      for (int i = 0; i < look.spokes; ++i) {
        const double a = kTau * (i + 0.5) / look.spokes;
        spoke(mesh, w, rimR * 0.55, rimR * 0.7, a, rimR * 0.06, face - 0.018, dark);
      }
      revolve(mesh, w,
              {{rimR * 0.4, face - 0.015}, {rimR * 0.3, face + 0.006}, {0.0, face + 0.012}},
              chrome);
      return;
    default: {
      // Spokes in the open (no well behind) are seen through, from either side.
      if (backed) disc(mesh, w, rimR * 0.86, face - 0.05, dark);
      const bool wire = look.rim == RimStyle::Wire;
      const double half = wire ? 0.0035 : rimR * (look.rim == RimStyle::Multispoke ? 0.06 : 0.12);
      for (int i = 0; i < look.spokes; ++i) {
        spoke(mesh, w, rimR * 0.22, rimR * 0.88, kTau * i / look.spokes, half, face - 0.008,
              wire ? chrome : metal);
      }
      revolve(mesh, w,
              {{rimR * 0.26, face - 0.01}, {rimR * 0.2, face + 0.004}, {0.0, face + 0.008}},
              wire ? chrome : metal);
    }
  }
}

// A quarter of the diameter unless the recipe says (a vintage car's tall narrow tyres).
double tyre_half_width(const art::WheelLook& look) {
  if (look.tyreWidth > 0.0) return look.tyreWidth / 2.0;
  return std::clamp(look.diameter * 0.13, 0.06, 0.14);
}

// Which wheel well a wheel gets: the near side's arches are seen from outside and need the dark
// back; the far side's are seen only from under the car, from inside, where the well showed as a
// dark disc round the tyre with the rim's back as a pale wedge below it.
enum class Well { Open, Near, Far };

void wheel(Mesh& mesh, const art::WheelLook& look, Vec3 centre, double outward,
           MaterialTable& materials, Well well = Well::Near) {
  const WheelFrame w{centre, outward};
  const double r = look.diameter / 2.0;
  const double rimR = r * look.rimSize;
  const double half = tyre_half_width(look);
  const std::uint16_t rubber = materials.of(Material{{0.07, 0.07, 0.075}, Sheen::Rubber});
  std::vector<std::pair<double, double>> tyre;
  // The tread and the sidewalls' bulge, from the inner bead round to the outer one.
  for (int i = 0; i <= 16; ++i) {
    const double t = std::numbers::pi * (i / 16.0 - 0.5);
    const double s = std::sin(t);
    const double c = std::pow(std::cos(t), 0.35);
    tyre.push_back({rimR + (r - rimR) * c, half * s});
  }
  revolve(mesh, w, tyre, rubber);
  // The wheel well's dark back, so the arch never shows the sky through the car; only above the
  // axle, so no second dark wheel shows below. A wheel standing clear under the body (a vintage
  // car's, under its wing) has no well: seen past the nose it showed as a black disc.
  const std::uint16_t shadow = materials.of(Material{{0.03, 0.03, 0.035}, Sheen::Matte});
  if (well == Well::Near) disc(mesh, w, r + 0.035, -half - 0.02, shadow, true);
  // Seen from inside, a far wheel shows its tyre round the dark of the hub and the brake.
  if (well == Well::Far) disc(mesh, w, rimR, -half * 0.6, shadow);
  if (look.whitewall) {
    const std::uint16_t white = materials.of(Material{{0.93, 0.93, 0.9}, Sheen::Satin});
    revolve(mesh, w,
            {{rimR + (r - rimR) * 0.75, half * 0.96}, {rimR + (r - rimR) * 0.2, half * 0.93}},
            white);
  }
  rim(mesh, w, look, rimR, half * 0.72, materials, well != Well::Open);
}

}  // namespace

Mesh spare_wheel(const art::WheelLook& look, double diameter, Vec3 centre, double outward,
                 MaterialTable& materials) {
  art::WheelLook spare = look;
  spare.diameter = diameter;
  Mesh mesh;
  wheel(mesh, spare, centre, outward, materials);
  mesh.smooth_normals();
  return mesh;
}

// A press car's tyres fill their arches: their walls stand nearly flush with the body's side,
// however narrow the track the recipe gives.
double wheel_offset(const art::CarRecipe& recipe) {
  const art::Wheels& w = recipe.wheels;
  const double flush = recipe.width / 2.0 - tyre_half_width(w.look) - 0.03;
  return std::max(w.track / 2.0, flush);
}

Mesh wheels_mesh(const art::CarRecipe& recipe, MaterialTable& materials) {
  Mesh mesh;
  const art::Wheels& w = recipe.wheels;
  const double r = w.look.diameter / 2.0;
  const struct {
    double x;
    bool single;
  } axles[] = {{w.rear, w.singleRear}, {w.rear + w.wheelbase, w.singleFront}};
  const BodyShape shape(recipe);
  for (const auto& axle : axles) {
    // The body's side reaches down round the tyre's top, so the arch needs its dark well.
    const bool well = shape.outline_low(axle.x) < 2.0 * r - 0.05;
    if (axle.single) {
      wheel(mesh, w.look, {axle.x, r, 0.0}, 1.0, materials);
      continue;
    }
    const double z = wheel_offset(recipe);
    wheel(mesh, w.look, {axle.x, r, z}, 1.0, materials, well ? Well::Near : Well::Open);
    wheel(mesh, w.look, {axle.x, r, -z}, -1.0, materials, well ? Well::Far : Well::Open);
  }
  mesh.smooth_normals();
  return mesh;
}

}  // namespace zarvella::art3d
