#pragma once

#include <cstdint>
#include <deque>

#include "seam/platform.hpp"

namespace zarvella {

// A seeded generator of uniform reals in [0, 1); queued values come first.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  double next() override;
  void queue(double value) { queued_.push_back(value); }

 private:
  uint64_t state_;
  std::deque<double> queued_;
};

}  // namespace zarvella
