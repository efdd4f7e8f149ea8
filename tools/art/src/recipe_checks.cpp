/*
 * Compares recipe fields with each other where a range on a single field is not enough.
 * check_wheels looks at the axles alone, while check_proportions needs the complete recipe because
 * it measures the drawn side against the stated size. Failures go through failAt with the field's
 * name and the measured values.
 */
#include "recipe_checks.hpp"

#include <algorithm>
#include <limits>
#include <sstream>

namespace zarvella::art {

namespace {

std::string metres(double value) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << value << " m";
  return text.str();
}

// low and high start at opposite extremes, so the first point sets both. top starts at 0, the
// ground.
struct Span {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  double top = 0.0;

  void add(double x, double y) {
    low = std::min(low, x);
    high = std::max(high, x);
    top = std::max(top, y);
  }
};

// The side of the car as drawn: the body and every shape on it, bumpers, mudguards and spare
// wheels included.
Span side_span(const CarRecipe& recipe) {
  Span span;
  for (const Vertex& v : recipe.body) span.add(v.x, v.y);
  for (const Feature& f : recipe.side) {
    if (f.kind == FeatureKind::Spare) {
      // A spare wheel is a circle given by its centre. Two points cover it: the first brings its
      // left edge and top, the second its right edge.
      span.add(f.cx - f.radius, f.cy + f.radius);
      span.add(f.cx + f.radius, f.cy);
    }
    // Lines, grilles, circles and roundels do not count towards the size.
    if (f.kind != FeatureKind::Shape) continue;
    for (const Vertex& v : f.points) span.add(v.x, v.y);
  }
  return span;
}

constexpr double kTolerance = 0.05;

}  // namespace

void check_wheels(const recipe::Fields& r, const Wheels& w, double length) {
  // Positions are measured from the tail: a rear axle at 0.70 and a wheelbase of 2.40 put the
  // front axle at 3.10.
  const double front = w.rear + w.wheelbase;
  if (front >= length) {
    r.failAt("wheelbase", "puts the front axle at " + metres(front) +
                              ", past the car's length of " + metres(length));
  }
  // Two equal wheels touch when the wheelbase equals their diameter. The 2% keeps a gap: wheels of
  // 0.60 m need at least 0.612 m.
  if (w.wheelbase < w.look.diameter * 1.02) {
    r.failAt("diameter", "the wheels would touch: " + metres(w.look.diameter) +
                             " wheels need a wheelbase longer than " + metres(w.wheelbase));
  }
}

void check_proportions(const recipe::Fields& r, const CarRecipe& recipe) {
  const Span span = side_span(recipe);
  // For a length of 4.00 the outline must start between -0.05 and 0.05 and end between 3.95 and
  // 4.05.
  if (span.low > kTolerance || span.low < -kTolerance || span.high < recipe.length - kTolerance ||
      span.high > recipe.length + kTolerance) {
    r.failAt("size.length", "is " + metres(recipe.length) + " but the side outline runs from " +
                                metres(span.low) + " to " + metres(span.high) +
                                " (the tail is at 0, the nose at the length)");
  }
  if (span.top < recipe.height - kTolerance || span.top > recipe.height + kTolerance) {
    r.failAt("size.height", "is " + metres(recipe.height) +
                                " but the side outline's highest point is " + metres(span.top));
  }
  // With a height of 1.40 m the largest wheel is 1.26 m.
  if (recipe.wheels.look.diameter > recipe.height * 0.9) {
    r.failAt("wheels.diameter", "is taller than the car allows (at most 90% of size.height)");
  }
  if (recipe.wheels.track > recipe.width) {
    r.failAt("wheels.track", "is wider than size.width (" + metres(recipe.width) + ")");
  }
}

}  // namespace zarvella::art
