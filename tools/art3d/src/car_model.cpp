#include "car_model.hpp"

#include <algorithm>

#include "body_mesh.hpp"
#include "body_shape.hpp"
#include "parts.hpp"
#include "wheel_mesh.hpp"

namespace zarvella::art3d {

namespace {

constexpr double kLining = 0.03;

// The body's form moved in by the lining's depth all round.
SolidForm lining_form(SolidForm form) {
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const art::Point& p : form.outline) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double cx = (x0 + x1) / 2.0;
  const double cy = (y0 + y1) / 2.0;
  for (art::Point& p : form.outline) {
    p.x += p.x < cx ? kLining : -kLining;
    p.y += p.y < cy ? kLining : -kLining;
  }
  form.halfWidth -= kLining;
  return form;
}

void add_box(Mesh& mesh, Vec3 lo, Vec3 hi, double lean, std::uint16_t material) {
  // lean: how far back the top stands from the bottom, as a seat's back leans
  const auto corner = [&](int i) {
    const bool top = i & 2;
    return Vec3{((i & 1) ? hi.x : lo.x) - (top ? lean : 0.0), top ? hi.y : lo.y,
                (i & 4) ? hi.z : lo.z};
  };
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    const Vec3 a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
    const Vec3 n = normalised(cross(b - a, c - a));
    const std::uint32_t ia = mesh.add_point(a, n), ib = mesh.add_point(b, n),
                        ic = mesh.add_point(c, n), id = mesh.add_point(d, n);
    mesh.add_triangle(ia, ib, ic, material);
    mesh.add_triangle(ia, ic, id, material);
  }
}

// The seats as the windows show them: the front pair's backs and headrests a driver's reach
// behind the windscreen, a rear bench where the cabin runs on far enough.
Mesh seats_mesh(const BodyShape& shape, const Glazing& glazing, std::uint16_t material) {
  Mesh mesh;
  const double sill = glazing.sill();
  if (sill <= 0.0) return mesh;
  const double front = glazing.to() - 1.05;
  const double rear = glazing.to() - 1.85;
  for (const double back : {front, rear}) {
    if (back < glazing.from() + 0.2 || back < shape.tail() + 0.3) continue;
    const BodyShape::Span span = shape.span(back);
    const double roof = span.high - 0.1;
    const double half = shape.half_width(back, sill);
    if (roof < sill + 0.2 || half < 0.3) continue;
    const double top = std::min(sill + 0.2, roof - 0.12);
    const double head = std::min(sill + 0.36, roof - 0.04);
    const double floor = std::max(span.low + 0.1, sill - 0.45);
    for (const double side : {1.0, -1.0}) {
      const double z = shape.centre() + side * half * (back == front ? 0.47 : 0.45);
      const double w = back == front ? 0.22 : 0.26;
      add_box(mesh, {back - 0.12, floor, z - w}, {back, top, z + w}, 0.08, material);
      add_box(mesh, {back - 0.2, top + 0.03, z - 0.12}, {back - 0.1, head, z + 0.12}, 0.02,
              material);
    }
  }
  return mesh;
}

}  // namespace

CarModel build_car_model(const art::CarRecipe& recipe) {
  MaterialTable materials(recipe);
  const BodyShape shape(recipe);
  CarModel model;
  const std::uint16_t paint = materials.of(art::Finish{art::Fill::Paint, {}});
  const Glazing glazing(recipe, shape);
  model.mesh = body_mesh(
      shape, paint,
      {recipe.body3d.twoToneAt, recipe.body3d.twoToneBelow, materials.of(recipe.body3d.twoTone)},
      [&](Vec3 p) { return glazing.behind_glass(p); }, glazing.levels());
  // The cabin seen through the windows: a dark lining a few centimetres inside the skin, open
  // where the skin is, so the far side's windows show what is beyond the car.
  if (glazing.any()) {
    const std::uint16_t cabin = materials.of(Material{{0.05, 0.05, 0.055}, Sheen::Cabin});
    // The seats a little lighter than the trim, so they stand out against it.
    model.mesh.append(
        seats_mesh(shape, glazing, materials.of(Material{{0.16, 0.15, 0.14}, Sheen::Cabin})));
    const BodyShape lining(lining_form(body_form(recipe)));
    model.mesh.append(body_mesh(lining, cabin,
                                {}, [&](Vec3 p) {
                                  // Only round the cabin: elsewhere the skin is too close.
                                  return p.x < glazing.from() || p.x > glazing.to() ||
                                         glazing.behind_glass(p, 0.08);
                                },
                                glazing.levels()));
  }
  model.mesh.append(parts_mesh(recipe, shape, materials));
  model.mesh.append(wheels_mesh(recipe, materials));
  model.materials = materials.all();
  model.length = recipe.length;
  model.width = recipe.width;
  model.height = recipe.height;
  return model;
}

}  // namespace zarvella::art3d
