#pragma once

#include <cstdint>
#include <functional>

#include "platform/timer_queue.hpp"
#include "platform/tween_engine.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// The order of one frame, the same on every platform: due timers in order, playing clips one
// picture on with their picture actions, the per-frame tick handlers, the tweens; then the
// durability step. Input is delivered by the platform before it.
class FrameLoop {
 public:
  // durabilityStep makes what the frame saved survive a kill or a power loss, as the
  // platform's storage allows (on the desktop: the progress checkpoint and the leaderboards'
  // write); makeDurable waits until everything kept so far is durable.
  FrameLoop(TimerQueue& timers, TweenEngine& tweens, std::function<void()> durabilityStep,
            std::function<void()> makeDurable = {})
      : timers_(timers),
        tweens_(tweens),
        durabilityStep_(std::move(durabilityStep)),
        makeDurable_(std::move(makeDurable)) {}

  void setClient(FrameClient* client) { client_ = client; }
  void setNow(int64_t nowMicros);
  void runFrame(int64_t nowMicros);
  // Fires the timers due at this instant, between two frames.
  void fireTimersAt(int64_t nowMicros);
  // Everything kept so far made durable now: the app is going to the background or ending.
  void makeDurable();

 private:
  TimerQueue& timers_;
  TweenEngine& tweens_;
  std::function<void()> durabilityStep_;
  std::function<void()> makeDurable_;
  FrameClient* client_ = nullptr;
};

}  // namespace zarvella
