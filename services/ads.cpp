// Where adverts show. Nothing waits for an advert, and no failure of the ad client reaches the
// player or stops the action that asked for it.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kLeaderboardWidth = 728;

}  // namespace

void GameRoot::showAdPre() {
  log("Showing ad normal.");
  if (auto error = platform_.ads.showBanner(BannerSize::MediumRectangle, HorizontalAlign::Center,
                                            VerticalAlign::Top)) {
    log("ERROR:" + *error);
  }
}

// The leaderboard banner where the screen is wide enough for it at its density, else the phone
// banner; the threshold is compared unrounded.
static BannerSize bannerFor(double width, double scale) {
  return width < kLeaderboardWidth * scale ? BannerSize::Phone : BannerSize::Leaderboard;
}

void GameRoot::showSizedBanner(const std::string& unit, HorizontalAlign align) {
  platform_.ads.selectUnit(unit);
  if (!platform_.ads.supported()) return;
  log("Smart Created");
  platform_.ads.showBanner(bannerFor(platform_.system.horizontalResolution(), adScaleFactor), align,
                           VerticalAlign::Top);
}

void GameRoot::showAdInterfaces() {
  showSizedBanner(settings_.INTERFACES_ID, HorizontalAlign::Left);
}

void GameRoot::showAdInterfaces2() {
  showSizedBanner(settings_.INTERFACES2_ID, HorizontalAlign::Center);
}

void GameRoot::showAdBackbutton() {
  platform_.ads.selectUnit(settings_.BACKBUTTON_ID);
  if (!platform_.ads.supported()) {
    log("reclama");
    return;
  }
  platform_.ads.showBanner(BannerSize::MediumRectangle, HorizontalAlign::Center,
                           VerticalAlign::Bottom);
}

void GameRoot::preloadInterstitialAd() {
  log("Preoading interstitial..");
  platform_.ads.loadInterstitial(settings_.INTERSTITIAL_ID, true);
  log("Waiting for interstitial to preload.");
}

void GameRoot::destroyAd() {
  log("Destroying ad.");
  if (auto error = platform_.ads.removeBanner()) log("ERROR:" + *error);
}

}  // namespace zarvella
