/*
 * Holds timers unsorted and scans for the earliest. Due times count from the last setNow, so the
 * clock must be moved before start and fireDue.
 */
#include "platform/timer_queue.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella {

void TimerQueue::start(double delayMs, std::function<void()> action) {
  // A negative, infinite or NaN delay becomes 0, due at the present clock.
  double delay = std::isfinite(delayMs) ? std::max(delayMs, 0.0) : 0.0;
  timers_.push_back(
      {now_ + static_cast<int64_t>(std::llround(delay * 1000)), started_++, std::move(action)});
}

std::optional<int64_t> TimerQueue::nextDue() const {
  if (timers_.empty()) return std::nullopt;
  auto first = std::min_element(timers_.begin(), timers_.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
  return first->due;
}

void TimerQueue::fireDue() {
  while (true) {
    auto next = timers_.end();
    for (auto timer = timers_.begin(); timer != timers_.end(); ++timer) {
      if (timer->due > now_) continue;
      if (next == timers_.end() || timer->due < next->due ||
          (timer->due == next->due && timer->order < next->order)) {
        next = timer;
      }
    }
    if (next == timers_.end()) return;
    // Moved out and erased before the call, because the action may start timers, which can
    // reallocate the list and invalidate next.
    std::function<void()> action = std::move(next->action);
    timers_.erase(next);
    action();
  }
}

}  // namespace zarvella
