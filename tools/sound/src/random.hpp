#pragma once

// A small seeded generator (PCG-style), so noise is the same on every build.

#include <cstdint>

namespace zarvella::sound {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) { next(); }

  std::uint32_t next() {
    state_ = state_ * 747796405u + 2891336453u;
    const std::uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
    return (word >> 22u) ^ word;
  }

  double uniform() { return next() / 4294967296.0; }  // [0, 1)
  double bipolar() { return 2.0 * uniform() - 1.0; }  // [-1, 1)

 private:
  std::uint32_t state_;
};

}  // namespace zarvella::sound
