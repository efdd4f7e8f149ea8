#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/shared_facilities.hpp"
#include "platform/sound_lengths.hpp"
#include "seam/platform.hpp"

namespace zarvella {

struct HeadlessOptions {
  std::filesystem::path contentFolder;
  std::filesystem::path dataFolder;
  uint64_t seed = 1;
  int framesPerSecond = 60;
  bool gamesSupported = true;
  bool adsSupported = true;
  bool adFill = true;  // whether the simulated network delivers adverts
  double dotsPerInch = 160;
  double horizontalResolution = 720;
  // How long each sound plays, in milliseconds, so that a playback can report its end; a sound
  // not listed plays on until it is stopped.
  std::map<std::string, double> soundLengthsMs;
};

// One happening seen from outside the game, at its virtual time.
struct TraceLine {
  int64_t ms;
  std::string text;
};

// The game on a virtual clock, with every outside facility recorded in a trace. Time advances only
// when asked, so the same seed and the same calls give the same trace on every machine.
class HeadlessPlatform final : SoundPlayer,
                               SystemServices,
                               AddressOpener,
                               AdClient,
                               GamesClient,
                               Display,
                               DebugLog {
 public:
  explicit HeadlessPlatform(HeadlessOptions options);

  Platform& platform() { return platform_; }
  void attach(FrameClient& client) {
    client_ = &client;
    shared_.loop.setClient(&client);
  }

  // What the outside world does to the game, at the present virtual time.
  void tap(double x, double y) { client_->tapped(x, y); }
  void movePointer(double x, double y) { client_->pointerMoved(x, y); }
  // A key press; one the game does not take gets the platform's default action, which for the
  // back key sends the app to the background, as a phone's does.
  void pressKey(Key key);
  void sendToBackground();
  void bringToForeground();
  // A line of the runner's own in the trace.
  void note(std::string text) { record(std::move(text)); }

  int64_t nowMicros() const { return now_; }
  int64_t nowMs() const { return now_ / 1000; }
  // Runs frames and timers, each at its own instant, up to now + ms.
  void advanceMs(int64_t ms);
  void advanceFrames(int frames);

  SeededRandom& random() { return shared_.random; }
  const std::vector<TraceLine>& trace() const { return trace_; }
  void clearTrace() { trace_.clear(); }
  bool quitRequested() const { return quit_; }
  FileProgressStores& stores() { return shared_.stores; }
  const LocalLeaderboards& leaderboards() const { return shared_.leaderboards; }
  int64_t frameCount() const { return frameIndex_; }

 private:
  // SoundPlayer
  PlaybackId play(std::string_view asset, double startMs) override;
  void stop(PlaybackId playback) override;
  double positionMs(PlaybackId playback) override;
  void onEnd(PlaybackId playback, std::function<void()> action) override;
  void stopAll() override;
  // SystemServices
  void quit() override;
  void setKeepAwake(bool keepAwake) override;
  double dotsPerInch() override { return options_.dotsPerInch; }
  double horizontalResolution() override { return options_.horizontalResolution; }
  bool gamesSupported() override { return options_.gamesSupported; }
  SavedGameHome savedGameHome() override { return SavedGameHome::DataFolder; }
  // AddressOpener
  void open(std::string_view address, std::string_view window) override;
  // AdClient
  bool supported() override { return options_.adsSupported; }
  void initialise(std::string_view unit) override;
  void selectUnit(std::string_view unit) override;
  std::optional<std::string> showBanner(BannerSize size, HorizontalAlign h,
                                        VerticalAlign v) override;
  std::optional<std::string> removeBanner() override;
  void loadInterstitial(std::string_view unit, bool showWhenLoaded) override;
  // GamesClient
  void create() override;
  void signIn() override;
  void submitScore(std::string_view leaderboard, double value) override;
  void showLeaderboards() override;
  // The display is a trace line, with no titles to show.
  void nameLeaderboard(std::string_view, std::string_view) override {}
  std::string savedBoardsNotice() override { return shared_.leaderboards.notice(); }
  // Display
  void screenEntered(std::string_view name) override;
  void pointerInputChanged(bool on) override;
  void picturesAhead(std::string_view, int, int, bool) override {}  // it draws nothing
  // DebugLog
  void line(std::string_view text) override;

  void advanceTo(int64_t targetMicros);
  void deliverAdEvent(AdEvent event, double afterMs);
  void record(std::string text);
  int64_t frameTime(int64_t index) const;

  HeadlessOptions options_;
  FrameClient* client_ = nullptr;
  int64_t now_ = 0;
  int64_t frameIndex_ = 0;
  bool quit_ = false;
  std::vector<TraceLine> trace_;
  FileBackedFacilities shared_;
  struct Playback {
    std::string asset;
    int64_t startedAt;
    double startMs;
    std::function<void()> onEnd;
  };
  void endPlayback(PlaybackId playback);
  std::map<PlaybackId, Playback> playbacks_;
  PlaybackId nextPlayback_ = 1;
  Platform platform_;
};

}  // namespace zarvella
