#pragma once

#include "vec3.hpp"

namespace zarvella::art3d {

// The light both renderers share: a key light high at the front left as the sun or a softbox, a
// sky that lights from above and mirrors in the paint, and a dark ground that keeps the lower
// sides in shade. Colours are linear.
struct LightRig {
  Vec3 key{0.45, 1.0, 0.55};  // towards the key light, before normalising
  double keyStrength = 1.0;
  double skyStrength = 0.42;
  Vec3 zenith{0.28, 0.45, 0.78};
  Vec3 horizon{0.86, 0.9, 0.95};
  Vec3 ground{0.05, 0.05, 0.055};
};

inline double to_linear(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

}  // namespace zarvella::art3d
