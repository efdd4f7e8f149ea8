#include "proportions.hpp"

#include <algorithm>
#include <cstdio>

#include "outline_points.hpp"
#include "wheel_mesh.hpp"

namespace zarvella::art3d {

namespace {

// Pixels a part may stand past the box (lamps on stalks, bumpers of old cars), and the share of
// the box's width and height the body must fill.
constexpr double kPastBox = 6.0;
constexpr double kLeast = 0.8;

// Where the roof's highest point on the centre line stands in the picture; far below the picture,
// so no roof is too low, when the car's height is that of a part (an open car's windscreen).
double roof_top(const art::CarRecipe& recipe, const Camera& camera) {
  double x = 0.0;
  double high = -1.0;
  for (const art::Point& p : art::flatten(recipe.body, true)) {
    if (p.y > high) {
      high = p.y;
      x = p.x;
    }
  }
  if (high < recipe.height - 0.05) return 1e9;
  return camera.project({x, recipe.height, 0.0}).y;
}

}  // namespace

Proportions check_proportions(const art::CarRecipe& recipe, const Camera& camera,
                              const CarLayer& car) {
  Proportions p{1e9, -1e9, 1e9, -1e9, 1e9, -1e9, 1e9, -1e9, {}};
  for (double x : {0.0, recipe.length})
    for (double y : {0.0, recipe.height})
      for (double z : {-recipe.width / 2.0, recipe.width / 2.0}) {
        const Camera::Pixel q = camera.project({x, y, z});
        p.boxLeft = std::min(p.boxLeft, q.x);
        p.boxRight = std::max(p.boxRight, q.x);
        p.boxTop = std::min(p.boxTop, q.y);
        p.boxBottom = std::max(p.boxBottom, q.y);
      }
  for (int y = 0; y < car.height; ++y)
    for (int x = 0; x < car.width; ++x) {
      if (car.rgba[(static_cast<std::size_t>(y) * car.width + x) * 4 + 3] < 128) continue;
      p.carLeft = std::min(p.carLeft, x + 0.5);
      p.carRight = std::max(p.carRight, x + 0.5);
      p.carTop = std::min(p.carTop, y + 0.5);
      p.carBottom = std::max(p.carBottom, y + 0.5);
    }
  char text[200];
  const double boxWidth = p.boxRight - p.boxLeft;
  if (p.carRight < p.carLeft) {
    p.fault = "the car does not show";
  } else if (p.carLeft < p.boxLeft - kPastBox || p.carRight > p.boxRight + kPastBox ||
             p.carTop < p.boxTop - kPastBox) {
    std::snprintf(text, sizeof text,
                  "the car reaches past its real size (%.0f to %.0f across, top %.0f; its size "
                  "spans %.0f to %.0f, top %.0f)",
                  p.carLeft, p.carRight, p.carTop, p.boxLeft, p.boxRight, p.boxTop);
    p.fault = text;
  } else if (p.carRight - p.carLeft < kLeast * boxWidth) {
    std::snprintf(text, sizeof text, "the car fills %.0f %% of its real size across the picture",
                  100.0 * (p.carRight - p.carLeft) / boxWidth);
    p.fault = text;
  } else if (const double top = roof_top(recipe, camera); p.carTop > top + kPastBox) {
    std::snprintf(text, sizeof text,
                  "the roof stands %.0f pixels below its real height (%.0f %% of the car's height "
                  "in the picture)",
                  p.carTop - top, 100.0 * (p.carBottom - p.carTop) / (p.carBottom - top));
    p.fault = text;
  }
  return p;
}

std::string check_wheelbase(const art::CarRecipe& recipe, const Camera& camera,
                            const CarLayer& mask) {
  const art::Wheels& w = recipe.wheels;
  if (w.singleFront || w.singleRear) return {};
  const double r = w.look.diameter / 2.0;
  const double z = wheel_offset(recipe);
  // A tyre's middle across the picture: halfway between its leftmost and rightmost pixels in
  // the rows from a little above its axle down to the road, where no wing or spare hides it.
  const auto found = [&](double along, double& middle) {
    const Camera::Pixel c = camera.project({along, r, z});
    const Camera::Pixel edge = camera.project({along, 0.0, z});
    const double reach = (edge.y - c.y) * 1.5;
    double left = 1e9, right = -1e9;
    const int y0 = std::max(0, static_cast<int>(c.y - reach * 0.15));
    const int y1 = std::min(mask.height - 1, static_cast<int>(edge.y + 2));
    const int x0 = std::max(0, static_cast<int>(c.x - reach));
    const int x1 = std::min(mask.width - 1, static_cast<int>(c.x + reach));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const std::uint8_t* p = &mask.rgba[(static_cast<std::size_t>(y) * mask.width + x) * 4];
        if (p[3] < 128 || p[1] < 128) continue;
        left = std::min(left, x + 0.5);
        right = std::max(right, x + 0.5);
      }
    if (right < left) return false;
    middle = (left + right) / 2.0;
    return true;
  };
  const double rear = camera.project({w.rear, r, z}).x;
  const double front = camera.project({w.rear + w.wheelbase, r, z}).x;
  double seenRear = 0.0, seenFront = 0.0;
  if (!found(w.rear, seenRear) || !found(w.rear + w.wheelbase, seenFront))
    return "a wheel of the near side does not show where its axle is";
  const double real = std::abs(front - rear);
  const double seen = std::abs(seenFront - seenRear);
  if (std::abs(seen - real) <= std::max(kPastBox, 0.05 * real)) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                "the wheelbase spans %.0f pixels in the picture; its real length spans %.0f", seen,
                real);
  return text;
}

}  // namespace zarvella::art3d
