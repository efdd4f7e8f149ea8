#pragma once

#include <chrono>
#include <cstdint>

namespace zarvella::scores {

// Where the service reads the time: the wall clock when serving, a clock the tests set to try
// the weekly reset and the rate limits.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t nowMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t nowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace zarvella::scores
