#pragma once

#include <vector>

#include "outline_points.hpp"
#include "vec3.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// The car's body as a solid: the side outline says how high it reaches at each place along the
// car, the sections how far its sides stand in at each height, and its plan view is rounded off
// at the nose and the tail. The wheel arches are cut out of it round the wheels.
class BodyShape {
 public:
  explicit BodyShape(const art::CarRecipe& recipe);

  double tail() const { return tail_; }
  double nose() const { return nose_; }

  struct Span {
    double low = 0.0;
    double high = 0.0;
  };
  // Where the body is at this place along the car, from the sill or arch up to the roof line.
  Span span(double x) const;
  // How far the side stands out from the centre line at this place and height (0 outside).
  double half_width(double x, double y) const;
  // The height of the upper surface across the car (roof, bonnet), or the span's low end where the
  // body is narrower than z.
  double top_at(double x, double z) const;
  // Where along the car a point of the front at u across and height y lies on the body.
  double front_at(double u, double y) const;
  // The frontmost and rearmost points of the side outline at height y.
  double nose_at(double y) const;
  double tail_at(double y) const;

 private:
  double section_inset(double y) const;
  double arch_low(double x) const;
  double plan_inset(double x, double y) const;

  const art::CarRecipe& recipe_;
  std::vector<art::Point> outline_;
  double tail_ = 0.0;
  double nose_ = 0.0;
  double step_ = 0.005;
  std::vector<Span> spans_;     // every step_ along the car from tail_
  std::vector<double> noseAt_;  // every step_ of height
  std::vector<double> tailAt_;
};

}  // namespace zarvella::art3d
