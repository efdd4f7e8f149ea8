#include "filter_stage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvella::sound {

namespace {

constexpr double kDefaultBandQ = 1.0;

}  // namespace

FilterStage::FilterStage(FilterType type, std::optional<double> q)
    : type_(type),
      twoPole_(q.has_value() || type == FilterType::BandPass),
      damping_(1.0 / q.value_or(kDefaultBandQ)) {
  setCutoff(1000);
}

void FilterStage::setCutoff(double hz) {
  const double cutoff = std::clamp(hz, 20.0, 0.45 * kSampleRate);
  const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
  coefficient_ = g / (1.0 + g);
  a1_ = 1.0 / (1.0 + g * (g + damping_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// Trapezoidal, so the low-pass really reaches nothing at the top of the range
// and the high-pass keeps the very top at full level.
double FilterStage::onePole(double input) {
  const double v = (input - low_) * coefficient_;
  const double low = v + low_;
  low_ = low + v;
  return type_ == FilterType::LowPass ? low : input - low;
}

double FilterStage::stateVariable(double input) {
  const double v3 = input - state2_;
  const double band = a1_ * state1_ + a2_ * v3;
  const double low = state2_ + a2_ * state1_ + a3_ * v3;
  state1_ = 2.0 * band - state1_;
  state2_ = 2.0 * low - state2_;
  switch (type_) {
    case FilterType::LowPass:
      return low;
    case FilterType::HighPass:
      return input - damping_ * band - low;
    case FilterType::BandPass:
      return damping_ * band;  // unity at the centre, whatever the q
  }
  return low;
}

double FilterStage::process(double input) {
  return twoPole_ ? stateVariable(input) : onePole(input);
}

}  // namespace zarvella::sound
