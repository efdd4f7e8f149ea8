#pragma once

#include "vec3.hpp"

namespace zarvella::art3d {

// The light both renderers share: a key light high at the front left as the sun, a sky that
// lights from above and mirrors in the paint, a long softbox high on the photographer's side
// whose reflection runs along the near shoulder, and a road that is dark under the car and pales
// to a bright horizon, so chrome and lamps facing down or ahead mirror something light (the
// softbox and the road's paling are POV-Ray's alone). Colours are linear.
struct LightRig {
  Vec3 key{0.45, 1.0, 0.55};  // towards the key light, before normalising
  double keyStrength = 1.0;
  double skyStrength = 0.42;
  Vec3 zenith{0.28, 0.45, 0.78};
  Vec3 horizon{0.86, 0.9, 0.95};
  Vec3 ground{0.05, 0.05, 0.055};  // the road right under the car
  Vec3 road{0.08, 0.08, 0.085};     // the road a few metres off
  double softbox = 3.5;             // the softbox's brightness against the key light's
};

inline double to_linear(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

}  // namespace zarvella::art3d
