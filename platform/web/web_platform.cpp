#include "platform/web/web_platform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/web/browser.hpp"
#include "platform/web/page_input.hpp"

namespace zarvella {

WebPlatform::WebPlatform(uint64_t seed)
    : shared_("/content", seed),
      loop_(
          shared_.timers, shared_.tweens,
          [this] {
            stores_.checkpointAll();
            boards_.writeChanges();
          },
          [this] {
            boards_.writeChanges();
            stores_.makeDurable();
          }),
      seed_(seed) {
  platform_ = std::make_unique<Platform>(
      shared_.platformWith(stores_, *this, sound_, *this, *this, ads_, *this, *this));
}

void WebPlatform::advanceClock(double nowMs) {
  // The page's clock only goes forward, and timers are kept in microseconds.
  nowMicros_ = std::max(nowMicros_, int64_t(std::llround(nowMs * 1000)));
  loop_.setNow(nowMicros_);
}

void WebPlatform::start(FrameClient& game) {
  game_ = &game;
  ads_.setClient(&game);
  loop_.setClient(&game);
  game.start();
}

bool WebPlatform::frame(double nowMs) {
  if (!running_ || !game_) return false;
  advanceClock(nowMs);
  if (!gamesOpened_ && zw_storeReady()) openGames();
  loop_.runFrame(nowMicros_);
  if (!running_) return false;
  if (games_.pump(nowMicros_ / 1000)) mustDraw_ = true;
  draw(game_->stage());
  return running_;
}

void WebPlatform::pointer(bool tap, double x, double y) {
  if (!running_ || !game_) return;
  if (tap && overlayTakesTap(x, y)) return;
  if (ads_.interstitialShown() || games_.shown()) return;
  StagePoint at = windowToStage(currentFit(), x, y);
  // A finger arrives where it taps: the pointer comes over the control first, as a mouse's would.
  game_->pointerMoved(at.x, at.y);
  if (tap) game_->tapped(at.x, at.y);
}

bool WebPlatform::key(int code) {
  if (!running_ || !game_) return false;
  Key key = keyFromPage(code);
  // The sample advert and the leaderboards take the playing keys, as the real ones would.
  if ((ads_.interstitialShown() || games_.shown()) && key != Key::Back) return true;
  return game_->keyPressed(key);
}

// The stage keeps its shape on every page, as large as it goes, centred between bands that carry
// its backdrop on.
StageFit WebPlatform::currentFit() const {
  StageSize stage = game_ ? game_->stage().stageSize() : StageSize{1, 1};
  return fitStage(zw_cssWidth(), zw_cssHeight(), stage.width, stage.height);
}

void WebPlatform::visibility(bool visible) {
  if (!running_ || !game_ || visible == !background_) return;
  background_ = !visible;
  if (background_) {
    // A hidden page may be ended, or the phone lose power, at any moment from now on.
    game_->deactivated();
    loop_.makeDurable();
  } else {
    mustDraw_ = true;
    game_->activated();
  }
}

void WebPlatform::quit() {
  if (!running_) return;
  running_ = false;
  loop_.makeDurable();
  sound_.stopAll();
  zw_quit();
}

void WebPlatform::setKeepAwake(bool keepAwake) {
  zw_setKeepAwake(keepAwake ? 1 : 0);
}

// A CSS pixel is the phone's density-independent pixel, 1/160 of an inch.
double WebPlatform::dotsPerInch() {
  return 160 * zw_devicePixelRatio();
}

double WebPlatform::horizontalResolution() {
  return zw_screenWidth() * zw_devicePixelRatio();
}

void WebPlatform::open(std::string_view address, std::string_view) {
  // A new tab with no opener, whatever window name the game gives.
  zw_open(address.data(), address.size());
}

void WebPlatform::openGames() {
  gamesOpened_ = true;
  boards_.open();
  if (!boards_.notice().empty()) line(boards_.notice());
  std::string address = pageScoresAddress();
  if (address.empty()) return;
  if (std::string fault = scoresAddressFault(address); !fault.empty()) {
    line("games service: " + fault);
    return;
  }
  scores_ = std::make_unique<WebScores>(seed_ ^ 0x5c0e5);
  scores_->client().log = [this](const std::string& text) { line(text); };
  if (!scores_->notice().empty()) line(scores_->notice());
  games_.attach(&scores_->client());
}

void WebPlatform::signIn() {
  if (pageScoresAddress().empty()) line("games service: signed in");
  games_.signIn();
}

void WebPlatform::submitScore(std::string_view leaderboard, double value) {
  games_.submit(leaderboard, value, nowMicros_ / 1000);
}

// A screen left takes its pictures with it; the new one's arrive over its first frames.
void WebPlatform::screenEntered(std::string_view) {
  zw_forgetPictures();
  mustDraw_ = true;
}

// The page fetches and decodes them after the first frame, and keeps them.
void WebPlatform::picturesAhead(std::string_view art, int first, int last, bool keep) {
  zw_picturesAhead(art.data(), art.size(), first, last, keep ? 1 : 0);
}

void WebPlatform::line(std::string_view text) {
  zw_log(text.data(), text.size());
}

}  // namespace zarvella
