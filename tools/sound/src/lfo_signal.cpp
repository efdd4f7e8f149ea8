#include "lfo_signal.hpp"

#include <cmath>
#include <numbers>

namespace zarvella::sound {

namespace {

// A smooth wobble swings alternately up and down, so every stretch is a gust or a lull.
double nextTarget(LfoShape shape, double current, Random& random) {
  if (shape != LfoShape::Smooth) return random.uniform();
  const double half = 0.5 * random.uniform();
  return current >= 0.5 ? half : 0.5 + half;
}

}  // namespace

LfoSignal::LfoSignal(const Lfo& lfo, std::uint32_t seed)
    : shape_(lfo.shape), step_(lfo.rateHz / kSampleRate), random_(seed) {
  from_ = random_.uniform();
  to_ = nextTarget(shape_, from_, random_);
}

double LfoSignal::next() {
  double value = 0;
  switch (shape_) {
    case LfoShape::Sine:
      value = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * phase_);  // starts at the top
      break;
    case LfoShape::Random:
      value = from_;
      break;
    case LfoShape::Smooth:
      value = from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(std::numbers::pi * phase_));
      break;
  }
  phase_ += step_;
  if (phase_ >= 1.0) {
    phase_ -= 1.0;
    from_ = to_;
    to_ = nextTarget(shape_, from_, random_);
  }
  return value;
}

}  // namespace zarvella::sound
