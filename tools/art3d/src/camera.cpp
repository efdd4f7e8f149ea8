#include "camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "zarvella/art/picture.hpp"

namespace zarvella::art3d {

namespace {

constexpr double kOffAxisDegrees = 36.0;
constexpr double kEyeHeight = 1.45;
constexpr double kLensDegrees = 30.0;      // across the picture: a 65 mm lens on a full frame
constexpr double kNearestCornerY = 438.0;  // on the scene's road

Camera aimed(const art::CarRecipe& r, double distance) {
  // From behind, the camera stands off the tail's near corner instead and the car faces left.
  const double off = r.body3d.fromBehind ? 180.0 - kOffAxisDegrees : kOffAxisDegrees;
  const double a = off * std::numbers::pi / 180.0;
  const Vec3 centre{r.length / 2.0, 0.0, 0.0};
  Camera c;
  c.eye = centre + Vec3{std::cos(a) * distance, kEyeHeight, std::sin(a) * distance};
  c.forward = normalised(Vec3{-std::cos(a), 0.0, -std::sin(a)});
  c.up = {0.0, 1.0, 0.0};
  c.right = cross(c.forward, c.up);
  c.focal = art::kPictureWidth / 2.0 / std::tan(kLensDegrees / 2.0 * std::numbers::pi / 180.0);
  c.cx = art::kPictureWidth / 2.0;
  c.cy = art::kPictureHeight / 2.0;
  return c;
}

std::vector<Vec3> corners(const art::CarRecipe& r) {
  std::vector<Vec3> out;
  for (double x : {0.0, r.length})
    for (double y : {0.0, r.height})
      for (double z : {-r.width / 2.0, r.width / 2.0}) out.push_back({x, y, z});
  return out;
}

}  // namespace

Camera::Pixel Camera::project(Vec3 p) const {
  const Vec3 d = p - eye;
  const double depth = dot(d, forward);
  return {cx + focal * dot(d, right) / depth, cy - focal * dot(d, up) / depth, depth};
}

// Bigger cars stand bigger in the picture, but not in full proportion, as in the drawn pictures.
Camera frame_car(const art::CarRecipe& recipe) {
  const double wanted = std::clamp(330.0 + 62.0 * recipe.length, 430.0, 620.0);
  double distance = 8.0;
  Camera c = aimed(recipe, distance);
  for (int i = 0; i < 6; ++i) {
    double left = 1e9, right = -1e9;
    for (const Vec3& p : corners(recipe)) {
      const Camera::Pixel q = c.project(p);
      left = std::min(left, q.x);
      right = std::max(right, q.x);
    }
    distance *= (right - left) / wanted;
    c = aimed(recipe, distance);
  }
  double left = 1e9, right = -1e9, low = -1e9;
  for (const Vec3& p : corners(recipe)) {
    const Camera::Pixel q = c.project(p);
    left = std::min(left, q.x);
    right = std::max(right, q.x);
    low = std::max(low, q.y);
  }
  c.cx += art::kPictureWidth / 2.0 - (left + right) / 2.0;
  c.cy += kNearestCornerY - low;
  return c;
}

}  // namespace zarvella::art3d
