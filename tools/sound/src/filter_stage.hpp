#pragma once

// One filter of a voice. Without a q it is a gentle one-pole low- or high-pass;
// with a q, or as a band-pass, it is a resonant two-pole state-variable filter.

#include <optional>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

class FilterStage {
 public:
  FilterStage(FilterType type, std::optional<double> q);

  void setCutoff(double hz);
  double process(double input);

 private:
  double onePole(double input);
  double stateVariable(double input);

  FilterType type_;
  bool twoPole_;
  double damping_;  // 1/q
  // one-pole
  double coefficient_ = 0.5;
  double low_ = 0;  // the integrator's state
  // state-variable (trapezoidal)
  double a1_ = 0, a2_ = 0, a3_ = 0;
  double state1_ = 0, state2_ = 0;
};

}  // namespace zarvella::sound
