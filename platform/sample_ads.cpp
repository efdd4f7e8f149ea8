/*
 * Plays an ad network by timers and works out where its banners stand. Requests change the held
 * state and call deliver(), which later logs the event and tells the game; the drawing side reads
 * that state and asks for sizes and places.
 */
#include "platform/sample_ads.hpp"

#include <algorithm>

namespace zarvella {

namespace {

constexpr double kBannerAnswerMs = 100;
constexpr double kInterstitialShownMs = 500;

}  // namespace

// The timer holds this object's address, so the object must outlive its timers. The game is looked
// up when the timer fires, so one set after the request still hears the event.
void SampleAds::deliver(AdEvent event, double afterMs) {
  timers_.start(afterMs, [this, event] {
    // Set before the game is told, so that the interstitial already counts as shown while the game
    // handles the event.
    if (event == AdEvent::ScreenPresented) interstitial_ = true;
    log_.line("ad event " + std::string(adEventName(event)));
    if (game_) game_->adEventArrived(event);
  });
}

std::optional<std::string> SampleAds::showBanner(BannerSize size, HorizontalAlign h,
                                                 VerticalAlign v) {
  // One banner at a time: a new request replaces the one shown once the network answers.
  banner_ = size;
  bannerH_ = h;
  bannerV_ = v;
  deliver(AdEvent::Received, kBannerAnswerMs);
  return std::nullopt;
}

std::optional<std::string> SampleAds::removeBanner() {
  banner_.reset();
  return std::nullopt;
}

void SampleAds::loadInterstitial(std::string_view, bool) {
  deliver(AdEvent::ScreenPresented, kInterstitialShownMs);
}

void SampleAds::closeInterstitial() {
  interstitial_ = false;
  deliver(AdEvent::ScreenDismissed, 0);
}

size_t SampleAds::signature() const {
  // The added 1 tells the size of value 0 from no banner, and doubling leaves the lowest bit to
  // the interstitial: no banner gives 0 or 1, size 0 gives 2 or 3.
  return (banner_ ? size_t(*banner_) + 1 : 0) * 2 + size_t(interstitial_);
}

BannerPixels sampleBannerPixels(BannerSize size) {
  switch (size) {
    case BannerSize::MediumRectangle:
      return {300, 250};
    case BannerSize::Leaderboard:
      return {728, 90};
    case BannerSize::Phone:
      return {320, 50};
  }
  return {320, 50};
}

BannerPlace sampleBannerPlace(BannerSize size, HorizontalAlign h, VerticalAlign v, double stageW,
                              double stageH) {
  constexpr double kLaidOutForPixels = 390;
  BannerPixels pixels = sampleBannerPixels(size);
  // On a stage 600 wide a pixel is about 1.54 units, so the 300x250 face is about 462 by 385 and,
  // when centred, starts at x = 69.
  double unitsPerPixel = stageW / kLaidOutForPixels;
  double w = size == BannerSize::Phone ? stageW : pixels.width * unitsPerPixel;
  double height = pixels.height * unitsPerPixel;
  if (w > stageW) {
    // Scaled before w is overwritten, as the ratio needs the old width: 728x90 on a 600-wide stage
    // comes to 1120 by 138 and shrinks to 600 by 74.
    height *= stageW / w;
    w = stageW;
  }
  // Keeps the y of a bottom banner from going negative on a low stage.
  height = std::min(height, stageH);
  return {h == HorizontalAlign::Left ? 0 : (stageW - w) / 2,
          v == VerticalAlign::Top ? 0 : stageH - height, w, height};
}

std::string_view sampleBannerSizeText(BannerSize size) {
  switch (size) {
    case BannerSize::Phone:
      return "phone banner";
    case BannerSize::Leaderboard:
      return "728x90";
    case BannerSize::MediumRectangle:
      return "300x250";
  }
  return "";
}

}  // namespace zarvella
