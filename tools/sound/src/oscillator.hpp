#pragma once

// One oscillator. Saw and square are band-limited (polyBLEP) so high notes
// stay clean instead of whistling with aliases.

#include <cstdint>

#include "random.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

class Oscillator {
 public:
  Oscillator(Wave wave, double pulseWidth, double startPhase, std::uint32_t seed);

  // The next sample, in -1..1, advancing at this frequency.
  double next(double freqHz);

 private:
  double shape(double step) const;

  Wave wave_;
  double pulseWidth_;
  double phase_;
  Random noise_;
};

}  // namespace zarvella::sound
