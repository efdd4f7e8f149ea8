#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_loop.hpp"
#include "platform/games_service.hpp"
#include "platform/sample_ads.hpp"
#include "platform/shared_facilities.hpp"
#include "platform/stage_bands.hpp"
#include "platform/stage_fit.hpp"
#include "platform/text_fit.hpp"
#include "platform/web/web_scores.hpp"
#include "platform/web/web_sound.hpp"
#include "platform/web/web_store.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// The browser platform: one canvas that fills the page, drawn at the display's refresh rate by
// the page's animation frames; the stage stands on it as the desktop window shows it. Touch, pen
// and mouse are the pointer; the back gesture and Escape the back key; the page hidden and shown
// the background and foreground.
class WebPlatform final : SystemServices, AddressOpener, GamesClient, Display, DebugLog {
 public:
  explicit WebPlatform(uint64_t seed);
  Platform& platform() { return *platform_; }
  DebugLog& log() { return *this; }

  void start(FrameClient& game);
  // The page's clock, moved before anything of a frame or an event is delivered, so that the
  // timers and tweens a tap starts run from the time of the frame that delivers it.
  void advanceClock(double nowMs);
  // One animation frame at that time: input already delivered, then the frame loop, then the
  // drawing. Returns false once the game has quit.
  bool frame(double nowMs);
  void pointer(bool tap, double x, double y);
  bool key(int code);
  void visibility(bool visible);
  void soundEnded(PlaybackId playback) { sound_.ended(playback); }
  // The page is going away: what was saved goes to storage now.
  void flush() { loop_.makeDurable(); }
  bool running() const { return running_; }
  // Where the stage stands on the page now, in CSS pixels.
  StageFit currentFit() const;

 private:
  // SystemServices
  SavedGameHome savedGameHome() override { return SavedGameHome::Browser; }
  void quit() override;
  void setKeepAwake(bool keepAwake) override;
  double dotsPerInch() override;
  double horizontalResolution() override;
  bool gamesSupported() override { return true; }
  // AddressOpener
  void open(std::string_view address, std::string_view window) override;
  // GamesClient
  void create() override {}
  void signIn() override;
  void submitScore(std::string_view leaderboard, double value) override;
  void showLeaderboards() override { games_.show(); }
  void nameLeaderboard(std::string_view leaderboard, std::string_view title) override {
    games_.nameBoard(leaderboard, title);
  }
  // Asked at the boot screen, before the page has read its storage: what was wrong with the
  // kept boards goes to the log once they are read.
  std::string savedBoardsNotice() override { return {}; }
  // The boards and the score service's client, once the page has read its storage.
  void openGames();
  // Display
  void screenEntered(std::string_view name) override;
  void pointerInputChanged(bool) override {}
  void picturesAhead(std::string_view art, int first, int last, bool keep) override;
  // DebugLog
  void line(std::string_view text) override;

  void draw(const StageView& stage);
  void drawShown(const DrawnElement& shown, const LineMeasure& measure);
  void drawOverlays(const StageFit& fit, StageSize stage);
  void drawBands(const StageFit& fit, StageSize stage);
  size_t frameSignature(const StageView& stage) const;
  bool overlayTakesTap(double x, double y);

  SharedFacilities shared_;
  WebProgressStores stores_;
  WebBoards boards_;
  GamesService games_{boards_};
  std::unique_ptr<WebScores> scores_;
  bool gamesOpened_ = false;
  uint64_t seed_ = 0;
  std::vector<Backdrop> backdrops_;  // the frame's stage-wide pictures, carried on beside it
  FrameLoop loop_;
  WebSound sound_;
  std::unique_ptr<Platform> platform_;
  FrameClient* game_ = nullptr;
  bool running_ = true;
  bool background_ = false;
  int64_t nowMicros_ = 0;
  size_t lastSignature_ = 0;
  bool mustDraw_ = true;
  uint64_t framesDrawn_ = 0;

  // The simulated services' faces.
  SampleAds ads_{shared_.timers, *this};
};

}  // namespace zarvella
