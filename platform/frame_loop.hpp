#pragma once

#include <cstdint>

#include "platform/local_leaderboards.hpp"
#include "platform/slot_store.hpp"
#include "platform/timer_queue.hpp"
#include "platform/tween_engine.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// The order of one frame, the same on every platform: due timers in order, playing clips one
// picture on with their picture actions, the per-frame tick handlers, the tweens; then the
// durability step: the checkpoint of what the frame saved and the leaderboards' write. Input is
// delivered by the platform before it.
class FrameLoop {
 public:
  FrameLoop(TimerQueue& timers, TweenEngine& tweens, FileProgressStores& stores,
            LocalLeaderboards& leaderboards)
      : timers_(timers), tweens_(tweens), stores_(stores), leaderboards_(leaderboards) {}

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
  FileProgressStores& stores_;
  LocalLeaderboards& leaderboards_;
  FrameClient* client_ = nullptr;
};

}  // namespace zarvella
