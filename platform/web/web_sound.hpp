#pragma once

#include <functional>
#include <map>

#include "seam/platform.hpp"

namespace zarvella {

// Sound through the page's Web Audio: each playback its own source, so playbacks overlap. The
// audio context unlocks at the first tap; until then playbacks wait at their start.
class WebSound final : public SoundPlayer {
 public:
  PlaybackId play(std::string_view asset, double startMs) override;
  void stop(PlaybackId playback) override;
  double positionMs(PlaybackId playback) override;
  void onEnd(PlaybackId playback, std::function<void()> action) override;
  void stopAll() override;
  // The page reports a playback that reached its end.
  void ended(PlaybackId playback);

 private:
  std::map<PlaybackId, std::function<void()>> playing_;
  PlaybackId next_ = 1;
};

}  // namespace zarvella
