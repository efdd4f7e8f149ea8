#pragma once

#include "body_shape.hpp"
#include "material.hpp"
#include "mesh.hpp"

namespace zarvella::art3d {

// The recipe's parts laid on the body in their real places: windows, lamps, grilles, bumpers,
// trims and the glazed or two-tone faces of the roof, the bonnet and the tail. Flat parts follow
// the panel they sit on a few millimetres proud of it; a part with a thickness (a wing, a
// mudguard) becomes a solid of its own.
Mesh parts_mesh(const art::CarRecipe& recipe, const BodyShape& shape, MaterialTable& materials);

// Whether this point of the body's skin lies behind one of the car's windows (its side glass, its
// windscreen and rear window): the skin is cut away there so the cabin shows through the glass.
class Glazing {
 public:
  Glazing(const art::CarRecipe& recipe, const BodyShape& shape);
  // depth: how far below the top a point may lie and still count (the cabin's lining's).
  bool behind_glass(Vec3 p, double depth = 0.01) const;
  bool any() const { return !side_.empty() || !screens_.empty(); }
  // Along the car, from the rearmost window's back to the foremost's front.
  double from() const { return from_; }
  double to() const { return to_; }
  // The heights of the side windows' sills and heads, a little inside the glass.
  std::vector<double> levels() const;
  // The lowest side window's sill; negative without side windows.
  double sill() const;

 private:
  const BodyShape& shape_;
  std::vector<std::vector<art::Point>> side_;
  std::vector<art::Surface> screens_;
  double from_ = 1e9;
  double to_ = -1e9;
};

}  // namespace zarvella::art3d
