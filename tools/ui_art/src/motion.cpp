/*
 * Timing curves that clamp their input and turn an empty span into a step, which avoids dividing
 * by zero.
 */
#include "motion.hpp"

#include <algorithm>

namespace zarvella::ui_art {

double progress(int picture, int first, int last) {
  if (last <= first) return picture >= last ? 1 : 0;
  return std::clamp(static_cast<double>(picture - first) / (last - first), 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x) {
  if (edge1 <= edge0) return x >= edge1 ? 1 : 0;
  double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double popOut(double t, double overshoot) {
  t = std::clamp(t, 0.0, 1.0);
  double c3 = overshoot + 1;
  double u = t - 1;
  // With t 0.5 and overshoot 1.7, u is -0.5 and the result 1 - 0.3375 + 0.425 = 1.0875.
  return 1 + c3 * u * u * u + overshoot * u * u;
}

}  // namespace zarvella::ui_art
