#pragma once

#include <cstdint>
#include <vector>

#include "seam/platform.hpp"

namespace zarvella {

// Slides and fades stepped on the display tick, on a clock in microseconds. A tween keeps its
// element alive, so one that outlives its screen moves the discarded element, nothing else.
class TweenEngine final : public Tweens {
 public:
  void setNow(int64_t nowMicros) { now_ = nowMicros; }
  void start(const TweenRequest& request) override;
  void step();
  size_t running() const { return tweens_.size(); }

 private:
  struct Tween {
    TweenRequest request;
    int64_t begins;
    int64_t duration;
    bool begun = false;
    double fromX = 0;
    double fromY = 0;
  };
  bool advance(Tween& tween);

  std::vector<Tween> tweens_;
  int64_t now_ = 0;
};

}  // namespace zarvella
