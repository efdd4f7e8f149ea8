/*
 * Walks a phase from 0 to 1 once per cycle and reads the wave's shape there. The sample is taken
 * before the phase moves on, so the start phase itself is heard. Noise ignores both phase and
 * frequency.
 */
#include "oscillator.hpp"

#include <cmath>
#include <numbers>

namespace zarvella::sound {

namespace {

// Smooths the jump of a saw or square edge over one sample either side.
double polyBlep(double phase, double step) {
  // The correction runs from -1 to 0 in the step after the edge, and from 0 to 1 in the step
  // before it. At phase 0 a saw is -1, and subtracting -1 puts it at 0, the middle of its jump.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double phase) {
  return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Wave wave, double pulseWidth, double startPhase, std::uint32_t seed)
    : wave_(wave), pulseWidth_(pulseWidth), phase_(wrap(startPhase)), noise_(seed) {}

double Oscillator::shape(double step) const {
  switch (wave_) {
    case Wave::Sine:
      return std::sin(2.0 * std::numbers::pi * phase_);
    case Wave::Saw:
      return 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
    case Wave::Square: {
      const double naive = phase_ < pulseWidth_ ? 1.0 : -1.0;
      // The square rises at phase 0 and falls at the pulse width. Shifting the phase brings the
      // falling edge to 0, where the same correction is subtracted.
      const double edges =
          polyBlep(phase_, step) - polyBlep(wrap(phase_ + 1.0 - pulseWidth_), step);
      return naive + edges - (2.0 * pulseWidth_ - 1.0);  // centred whatever the width
    }
    case Wave::Triangle:
      return 1.0 -
             4.0 * std::abs(wrap(phase_ + 0.25) - 0.5);  // starts at zero, rising, like the sine
    case Wave::Noise:
      break;
  }
  return 0.0;
}

double Oscillator::next(double freqHz) {
  if (wave_ == Wave::Noise) return noise_.bipolar();
  // Capped at half a cycle per sample, the highest frequency the sample rate can carry.
  const double step = std::min(freqHz / kSampleRate, 0.5);
  const double value = shape(step);
  phase_ = wrap(phase_ + step);
  return value;
}

}  // namespace zarvella::sound
