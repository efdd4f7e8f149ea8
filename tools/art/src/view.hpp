#pragma once

#include <vector>

#include "outline_points.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// The car turned a little towards the viewer and seen a little from above. A point of the car is
// its place along the side outline (x, y) and its depth across the car from the near side's
// widest point. The near side keeps its outline, shifted by how far each height of it stands in;
// the front is placed at each height where the side's frontmost point is at that height.
class View {
 public:
  explicit View(const CarRecipe& recipe);

  double cos() const { return cos_; }
  double sin() const { return sin_; }
  double rise() const { return rise_; }
  double width() const { return width_; }

  Point at(double x, double y, double depth) const {
    return {x * cos_ + depth * sin_, y + depth * rise_};
  }

  // A point on the near side at height y; depth overrides the section's inset.
  Point side(double x, double y) const;
  Point side_at_depth(double x, double y, double depth) const;
  // A point on the front, u across from the centre line (negative towards the viewer).
  Point front(double u, double v) const;

  double inset(double y) const;
  double half_width(double y) const { return width_ / 2 - inset(y); }
  // The frontmost point of the side at height v.
  double nose_at(double v) const;
  double lowest_front() const { return lowestFront_; }
  double highest_front() const { return highestFront_; }

  std::vector<Point> side_points(const std::vector<Point>& model) const;
  std::vector<Point> front_points(const std::vector<Point>& model) const;

 private:
  double cos_;
  double sin_;
  double rise_;
  double width_;
  std::vector<Section> section_;
  double step_ = 0.01;
  std::vector<double> nose_;  // frontmost x of the side, every step_ of height
  double lowestFront_ = 0.0;
  double highestFront_ = 0.0;
};

}  // namespace zarvella::art
