#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "seam/platform.hpp"

namespace zarvella {

// One-shot timers on a clock in microseconds: due timers fire in order of due time, ties in
// order of start. Both platforms use it; only the clock that feeds it differs.
class TimerQueue final : public Timers {
 public:
  void setNow(int64_t nowMicros) { now_ = nowMicros; }
  int64_t now() const { return now_; }
  void start(double delayMs, std::function<void()> action) override;
  std::optional<int64_t> nextDue() const;
  // Fires every timer due by now, including those that a fired action starts due by now.
  void fireDue();
  size_t pending() const { return timers_.size(); }

 private:
  struct Timer {
    int64_t due;
    uint64_t order;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  int64_t now_ = 0;
  uint64_t started_ = 0;
};

}  // namespace zarvella
