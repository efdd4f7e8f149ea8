/*
 * Gives timers and tweens the same instant before anything of a frame runs.
 */
#include "platform/frame_loop.hpp"

namespace zarvella {

void FrameLoop::setNow(int64_t nowMicros) {
  timers_.setNow(nowMicros);
  tweens_.setNow(nowMicros);
}

void FrameLoop::fireTimersAt(int64_t nowMicros) {
  setNow(nowMicros);
  timers_.fireDue();
}

void FrameLoop::runFrame(int64_t nowMicros) {
  setNow(nowMicros);
  timers_.fireDue();
  if (client_) {
    client_->advanceClips();
    client_->runTickHandlers();
  }
  tweens_.step();
  // Last, so that it also covers what this frame's timers, handlers and tweens saved.
  if (durabilityStep_) durabilityStep_();
}

void FrameLoop::makeDurable() {
  if (makeDurable_) makeDurable_();
}

}  // namespace zarvella
