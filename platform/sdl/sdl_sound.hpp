#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "seam/platform.hpp"

namespace zarvella {

// Sound through SDL_mixer: each playback its own channel, so playbacks overlap. Where no audio
// device opens, the game plays on silently, with playbacks that still last as long as their
// sounds and still report their ends.
class SdlSound final : public SoundPlayer {
 public:
  SdlSound(std::filesystem::path assets, Timers& timers, DebugLog& log);
  ~SdlSound();

  PlaybackId play(std::string_view asset, double startMs) override;
  void stop(PlaybackId playback) override;
  double positionMs(PlaybackId playback) override;
  void onEnd(PlaybackId playback, std::function<void()> action) override;
  void stopAll() override;
  // Reports the ends that the mixer's thread noted since the last frame, on the game's thread.
  void deliverEnds();
  bool silent() const { return !open_; }

 private:
  struct Playback {
    int channel = -1;
    Mix_Chunk* part = nullptr;  // the sound from its start position, borrowing the sound's samples
    uint64_t startedAt = 0;
    double startMs = 0;
    std::function<void()> onEnd;
  };
  Mix_Chunk* chunk(const std::string& asset);
  void release(Playback& playback);
  void finish(PlaybackId playback);
  static void channelDone(int channel);

  std::filesystem::path assets_;
  Timers& timers_;
  DebugLog& log_;
  bool open_ = false;
  int frequency_ = 44100;
  int frameBytes_ = 4;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, double> lengthsMs_;
  std::map<PlaybackId, Playback> playbacks_;
  std::map<int, PlaybackId> onChannel_;
  PlaybackId next_ = 1;
};

}  // namespace zarvella
