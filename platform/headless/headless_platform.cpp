/*
 * Runs the game on a virtual clock. now_ moves on only in advanceTo, which goes from one due timer
 * or frame to the next and runs each through the shared loop. Sounds, ads, links and the games
 * service are simulated: a call adds a line to trace_, stamped with the virtual time, and what
 * would follow later, such as a sound's end or an ad event, is a timer on the same clock.
 */
#include "platform/headless/headless_platform.hpp"

#include "seam/number_text.hpp"

namespace zarvella {

namespace {

std::string_view sizeWord(BannerSize size) {
  switch (size) {
    case BannerSize::MediumRectangle:
      return "300x250";
    case BannerSize::Leaderboard:
      return "728x90";
    case BannerSize::Phone:
      return "phone";
  }
  return "";
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(std::move(options)),
      shared_(options_.contentFolder, options_.dataFolder, options_.seed),
      platform_(shared_.platformWith(*this, *this, *this, *this, *this, *this, *this)) {
  // A rate of 0 would divide by zero in frameTime, and a negative one would run time backwards.
  if (options_.framesPerSecond < 1) options_.framesPerSecond = 60;
  shared_.stores.setSaveObserver([this] { record("save"); });
  shared_.stores.setReporter([this](const std::string& text) { line(text); });
}

int64_t HeadlessPlatform::frameTime(int64_t index) const {
  // Worked out from the index, so rounding does not add up: at 60 frames a second frame 3 falls on
  // 50000 microseconds, where three steps of 16666 would give 49998.
  return index * 1000000 / options_.framesPerSecond;
}

void HeadlessPlatform::advanceMs(int64_t ms) {
  advanceTo(now_ + ms * 1000);
}

void HeadlessPlatform::advanceFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) advanceTo(frameTime(frameIndex_ + 1));
}

void HeadlessPlatform::advanceTo(int64_t target) {
  while (!quit_) {
    int64_t frameAt = frameTime(frameIndex_ + 1);
    std::optional<int64_t> timerAt = shared_.timers.nextDue();
    // Only a timer strictly before the next frame fires on its own; one due at the frame's very
    // instant is left to runFrame, which fires due timers first.
    if (timerAt && *timerAt < frameAt) {
      if (*timerAt > target) break;
      // An overdue timer must not turn the clock back.
      now_ = std::max(now_, *timerAt);
      shared_.loop.fireTimersAt(now_);
      // Ask again for the next timer, as the one just fired may have started another or quit the
      // game.
      continue;
    }
    if (frameAt > target) break;
    now_ = frameAt;
    ++frameIndex_;
    shared_.loop.runFrame(now_);
  }
  // The clock reaches the target even when nothing is due there: 10 ms from the start at 60 frames
  // a second runs no frame, yet now_ becomes 10000. After a quit it stays at the moment of
  // quitting.
  if (!quit_) now_ = std::max(now_, target);
  shared_.loop.setNow(now_);
}

void HeadlessPlatform::record(std::string text) {
  trace_.push_back({now_ / 1000, std::move(text)});
}

PlaybackId HeadlessPlatform::play(std::string_view asset, double startMs) {
  record("sound " + std::string(asset));
  // Ids are not used again, so the end timer of a stopped sound finds no entry instead of ending a
  // newer sound.
  PlaybackId id = nextPlayback_++;
  playbacks_[id] = {std::string(asset), now_, startMs, nullptr};
  auto length = options_.soundLengthsMs.find(std::string(asset));
  if (length != options_.soundLengthsMs.end()) {
    // A sound of 2000 ms started at 500 ends after 1500; one started past its end gets a delay of
    // 0. A sound with no listed length has no end timer and stays until it is stopped.
    shared_.timers.start(std::max(0.0, length->second - startMs), [this, id] { endPlayback(id); });
  }
  return id;
}

void HeadlessPlatform::endPlayback(PlaybackId playback) {
  auto found = playbacks_.find(playback);
  if (found == playbacks_.end()) return;  // stopped before its end: it reports nothing
  // The action is moved out and the entry erased before the call, because the action may itself
  // play or stop sounds and so change playbacks_.
  std::function<void()> onEnd = std::move(found->second.onEnd);
  playbacks_.erase(found);
  if (onEnd) onEnd();
}

void HeadlessPlatform::stop(PlaybackId playback) {
  auto found = playbacks_.find(playback);
  if (found == playbacks_.end()) return;
  record("sound-stop " + found->second.asset);
  playbacks_.erase(found);
}

double HeadlessPlatform::positionMs(PlaybackId playback) {
  auto found = playbacks_.find(playback);
  if (found == playbacks_.end()) return 0;
  return found->second.startMs + double(now_ - found->second.startedAt) / 1000.0;
}

void HeadlessPlatform::onEnd(PlaybackId playback, std::function<void()> action) {
  auto found = playbacks_.find(playback);
  // For a playback that has already ended or been stopped the action is dropped and does not run.
  if (found != playbacks_.end()) found->second.onEnd = std::move(action);
}

void HeadlessPlatform::stopAll() {
  record("sound-stopall");
  playbacks_.clear();
}

void HeadlessPlatform::quit() {
  record("quit");
  quit_ = true;
}

void HeadlessPlatform::setKeepAwake(bool keepAwake) {
  record(keepAwake ? "idle keep-awake" : "idle normal");
}

void HeadlessPlatform::open(std::string_view address, std::string_view window) {
  record("url " + std::string(address) + " " + (window.empty() ? "-" : std::string(window)));
}

void HeadlessPlatform::initialise(std::string_view unit) {
  record("ad init " + std::string(unit));
}

void HeadlessPlatform::selectUnit(std::string_view unit) {
  record("ad unit " + std::string(unit));
}

// The simulated network answers a banner request 100 ms later; an interstitial shows 500 ms after
// its request and closes itself 3000 ms after that.
constexpr double kBannerAnswerMs = 100;
constexpr double kInterstitialShownMs = 500;
constexpr double kInterstitialClosedMs = 3000;
constexpr const char* kUnsupported = "the ad client is not supported on this device";

std::optional<std::string> HeadlessPlatform::showBanner(BannerSize size, HorizontalAlign h,
                                                        VerticalAlign v) {
  record("ad banner " + std::string(sizeWord(size)) +
         (h == HorizontalAlign::Left ? " left" : " center") +
         (v == VerticalAlign::Top ? " top" : " bottom"));
  // The request is in the trace even where ads are unsupported, but then no event follows it.
  if (!options_.adsSupported) return kUnsupported;
  deliverAdEvent(options_.adFill ? AdEvent::Received : AdEvent::FailedToReceive, kBannerAnswerMs);
  return std::nullopt;
}

std::optional<std::string> HeadlessPlatform::removeBanner() {
  record("ad remove");
  if (!options_.adsSupported) return kUnsupported;
  return std::nullopt;
}

void HeadlessPlatform::loadInterstitial(std::string_view unit, bool) {
  record("ad interstitial " + std::string(unit));
  if (!options_.adsSupported) return;
  if (!options_.adFill) return deliverAdEvent(AdEvent::FailedToReceive, kInterstitialShownMs);
  deliverAdEvent(AdEvent::ScreenPresented, kInterstitialShownMs);
  // Both timers start now, so the dismissal counts from the request: 500 + 3000 = 3500 ms.
  deliverAdEvent(AdEvent::ScreenDismissed, kInterstitialShownMs + kInterstitialClosedMs);
}

void HeadlessPlatform::deliverAdEvent(AdEvent event, double afterMs) {
  shared_.timers.start(afterMs, [this, event] {
    record("ad event " + std::string(adEventName(event)));
    if (client_) client_->adEventArrived(event);
  });
}

void HeadlessPlatform::pressKey(Key key) {
  // The client has first say. A Back key it leaves unhandled sends the game to the background;
  // other keys are just recorded.
  if (client_ && client_->keyPressed(key)) return;
  record(key == Key::Back ? "key-default back" : "key-default other");
  if (key == Key::Back) sendToBackground();
}

void HeadlessPlatform::sendToBackground() {
  // The client goes first, so that anything it saves on being deactivated is covered by
  // makeDurable.
  if (client_) client_->deactivated();
  shared_.loop.makeDurable();
}

void HeadlessPlatform::bringToForeground() {
  if (client_) client_->activated();
}

void HeadlessPlatform::create() {
  record("games create");
}

void HeadlessPlatform::signIn() {
  record("games signin");
}

void HeadlessPlatform::submitScore(std::string_view leaderboard, double value) {
  record("games submit " + std::string(leaderboard) + " " + formatNumber(value));
  shared_.leaderboards.submit(std::string(leaderboard), value, nowMs());
}

void HeadlessPlatform::showLeaderboards() {
  record("games show");
}

void HeadlessPlatform::screenEntered(std::string_view name) {
  record("screen " + std::string(name));
}

void HeadlessPlatform::pointerInputChanged(bool on) {
  record(on ? "input on" : "input off");
}

void HeadlessPlatform::line(std::string_view text) {
  record("log " + std::string(text));
}

}  // namespace zarvella
