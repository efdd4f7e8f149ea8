#pragma once

#include <cstdint>

namespace zarvella::ui_art {

// A small seeded generator, so that the scattered streaks and lights of a background come out the
// same on every build.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2654435761u + 0x9e3779b97f4a7c15u) {}

  // From 0 up to, not including, 1.
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(uint64_t{1} << 53);
  }
  double between(double low, double high) { return low + (high - low) * next(); }

 private:
  uint64_t state_;
};

}  // namespace zarvella::ui_art
