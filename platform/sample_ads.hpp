#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "seam/platform.hpp"

namespace zarvella {

// The sample ad network the windowed platforms show in place of a real one: a banner is answered
// 100 ms after it is asked for, an interstitial presented 500 ms after it is loaded and
// dismissed when the player closes it, each told to the game as the network's event and in the
// debug log. The platform draws its faces from what it holds.
class SampleAds final : public AdClient {
 public:
  SampleAds(Timers& timers, DebugLog& log) : timers_(timers), log_(log) {}

  // The game that hears the network's events; none until it runs.
  void setClient(FrameClient* game) { game_ = game; }

  bool supported() override { return true; }
  void initialise(std::string_view unit) override { unit_ = unit; }
  void selectUnit(std::string_view unit) override { unit_ = unit; }
  std::optional<std::string> showBanner(BannerSize size, HorizontalAlign h,
                                        VerticalAlign v) override;
  std::optional<std::string> removeBanner() override;
  void loadInterstitial(std::string_view unit, bool showWhenLoaded) override;

  // What the faces show.
  const std::string& unit() const { return unit_; }
  const std::optional<BannerSize>& banner() const { return banner_; }
  HorizontalAlign bannerH() const { return bannerH_; }
  VerticalAlign bannerV() const { return bannerV_; }
  bool interstitialShown() const { return interstitial_; }
  // The player closed the interstitial.
  void closeInterstitial();
  // What the faces show, summed up for a frame's signature.
  size_t signature() const;

 private:
  void deliver(AdEvent event, double afterMs);

  Timers& timers_;
  DebugLog& log_;
  FrameClient* game_ = nullptr;
  std::string unit_;
  std::optional<BannerSize> banner_;
  HorizontalAlign bannerH_ = HorizontalAlign::Left;
  VerticalAlign bannerV_ = VerticalAlign::Top;
  bool interstitial_ = false;
};

// The words a sample banner's face says of its size.
std::string_view sampleBannerSizeText(BannerSize size);

// A banner's size in the network's pixels at 160 dots per inch: the IAB sizes and the phone's.
struct BannerPixels {
  int width;
  int height;
};
BannerPixels sampleBannerPixels(BannerSize size);

// Where a sample banner's face stands on the stage, in stage units. The network's pixels are
// taken at the measure of the phone the stage is laid out for (its 600 units across a 390-pixel
// screen), so that a face covers the room the layouts keep for it on every display: the quit
// dialog's advert area, the top strip. The phone banner spans the stage, as the network's smart
// banner spans a phone; a wider one is shrunk to the stage's width in its own proportions.
struct BannerPlace {
  double x, y, w, h;
};
BannerPlace sampleBannerPlace(BannerSize size, HorizontalAlign h, VerticalAlign v, double stageW,
                              double stageH);

}  // namespace zarvella
