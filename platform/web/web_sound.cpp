/*
 * Starts and stops sounds through the page and remembers which playbacks are under way, each with
 * the action to run at its end. stop(), stopAll() and ended() all remove the entry, and an action
 * runs only when ended() still finds one.
 */
#include "platform/web/web_sound.hpp"

#include "platform/web/browser.hpp"

namespace zarvella {

PlaybackId WebSound::play(std::string_view asset, double startMs) {
  PlaybackId id = next_++;
  playing_[id] = nullptr;
  zw_soundPlay(double(id), asset.data(), asset.size(), startMs);
  return id;
}

void WebSound::stop(PlaybackId playback) {
  if (playing_.erase(playback) > 0) zw_soundStop(double(playback));
}

double WebSound::positionMs(PlaybackId playback) {
  return zw_soundPosition(double(playback));
}

void WebSound::onEnd(PlaybackId playback, std::function<void()> action) {
  if (auto found = playing_.find(playback); found != playing_.end())
    found->second = std::move(action);
}

void WebSound::stopAll() {
  playing_.clear();
  zw_soundStopAll();
}

void WebSound::ended(PlaybackId playback) {
  auto found = playing_.find(playback);
  if (found == playing_.end()) return;
  // The action is moved out and its entry erased before the call, so the action may itself start
  // or stop playbacks.
  std::function<void()> action = std::move(found->second);
  playing_.erase(found);
  if (action) action();
}

}  // namespace zarvella
