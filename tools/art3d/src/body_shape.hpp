#pragma once

#include <vector>

#include "outline_points.hpp"
#include "vec3.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// How far back from the nose (or on from the tail) a part of the front may wrap round the body's
// corner: a bumper's ends; a part wider than the body there stops on the side at this depth.
inline constexpr double kEndReach = 0.6;

// What a solid of the car is: its side outline, how wide it is and where it stands across the
// car, how its sides lean in, and how round it is in plan and across its top.
struct SolidForm {
  std::vector<art::Point> outline;
  double halfWidth = 0.0;
  double centre = 0.0;  // across the car
  std::vector<art::Section> section;
  std::vector<art::PlanPoint> plan;
  double noseRound = 0.0;
  double tailRound = 0.0;
  double topBand = 0.1;  // the top curves over into the sides across this much height
  double lowBand = 0.06;
  art::Wheels wheels;  // arches are cut round these
  bool arches = true;
};

// The car's body.
SolidForm body_form(const art::CarRecipe& recipe);
// A side part with a thickness (a wing, a mudguard, a running board) as a rounded solid of its
// own, on the near side (+1) or the far side (-1).
SolidForm part_form(const art::CarRecipe& recipe, const art::Feature& part, double sign);

// A solid of the car, the body above all: the side outline says how high it reaches at each place
// along the car, the sections how far its sides stand in at each height, and its plan view is
// rounded off at the nose and the tail. The wheel arches are cut out of it round the wheels.
class BodyShape {
 public:
  explicit BodyShape(SolidForm form);
  explicit BodyShape(const art::CarRecipe& recipe) : BodyShape(body_form(recipe)) {}

  // Across the car, where the solid's middle stands.
  double centre() const { return form_.centre; }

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
  // The same on the tail.
  double rear_at(double u, double y) const;
  // The height at this place along the car above which the top curves over into the sides.
  double crown_from(double x) const;
  // Whether this point of the side view is in a wheel arch, cut out of the body.
  bool in_arch(double x, double y) const;
  // The side outline's lowest point at this place along the car, before the arches are cut.
  double outline_low(double x) const { return outline_span(x).low; }
  // The frontmost and rearmost points of the side outline at height y.
  double nose_at(double y) const;
  double tail_at(double y) const;

 private:
  Span outline_span(double x) const;
  double section_inset(double y) const;
  double arch_low(double x) const;
  double plan_inset(double x, double y) const;

  SolidForm form_;
  double tail_ = 0.0;
  double nose_ = 0.0;
  double step_ = 0.005;
  std::vector<Span> spans_;     // every step_ along the car from tail_
  std::vector<double> noseAt_;  // every step_ of height
  std::vector<double> tailAt_;
};

}  // namespace zarvella::art3d
