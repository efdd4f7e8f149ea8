// Drawing the stage on the page's canvas, and the faces of the simulated ad network and games
// service over it: sample adverts, an interstitial with its close button, the leaderboards.

#include <algorithm>
#include <functional>

#include "platform/frame_signature.hpp"
#include "platform/stage_bands.hpp"
#include "platform/web/browser.hpp"
#include "platform/web/web_platform.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

struct Box {
  int x, y, w, h;
  bool contains(double px, double py) const {
    return px >= x && px < x + w && py >= y && py < y + h;
  }
};

// The part of the page the stage covers, in CSS pixels.
Box stageArea(const StageFit& fit, StageSize stage) {
  return {int(fit.offsetX + 0.5), int(fit.offsetY + 0.5), int(stage.width * fit.scale + 0.5),
          int(stage.height * fit.scale + 0.5)};
}

Box closeButton(const Box& stage) {
  return {stage.x + stage.w - 112, stage.y + 14, 98, 44};
}

// The leaderboards' close button, inside the top right corner of their card (the page draws the
// card a twelfth of the stage in from each side, an eighth down).
Box boardsCloseButton(const Box& stage) {
  int cardRight = stage.x + stage.w - stage.w / 12;
  return {cardRight - 128, stage.y + stage.h / 8 + 8, 120, 40};
}

int alignOf(const std::string& align) {
  return align == "center" ? 1 : align == "right" ? 2 : 0;
}

}  // namespace

size_t WebPlatform::frameSignature(const StageView& stage) const {
  size_t seed = stageSignature(stage);
  mixSignature(seed, ads_.signature());
  mixSignature(seed, size_t(games_.shown()));
  mixSignature(seed, size_t(games_.version()));
  mixSignature(seed, std::hash<double>{}(zw_cssWidth()) ^ std::hash<double>{}(zw_cssHeight()));
  return seed;
}

// A frame that would look like the last one is not drawn again, unless a picture arrived.
void WebPlatform::draw(const StageView& stage) {
  bool arrived = zw_picturesArrived() != 0;
  size_t signature = frameSignature(stage);
  if (!mustDraw_ && !arrived && signature == lastSignature_) return;
  mustDraw_ = false;
  lastSignature_ = signature;
  StageSize size = stage.stageSize();
  StageFit fit = currentFit();
  zw_beginFrame(size.width, size.height, fit.scale, fit.offsetX, fit.offsetY);
  LineMeasure measure = [](std::string_view text, double fontSize, bool bold) {
    return zw_measureText(text.data(), text.size(), fontSize, bold ? 1 : 0);
  };
  backdrops_.clear();
  stage.forEachShown([&](const DrawnElement& shown) {
    if (coversStage(shown, size))
      backdrops_.push_back({std::string(shown.art), shown.picture, shown.alpha});
    drawShown(shown, measure);
  });
  drawBands(fit, size);
  drawOverlays(fit, size);
  zw_endFrame();
  if (++framesDrawn_ == 1) line("first frame drawn");
}

void WebPlatform::drawShown(const DrawnElement& shown, const LineMeasure& measure) {
  if (!shown.isText) {
    zw_drawPicture(shown.art.data(), shown.art.size(), shown.picture, shown.x, shown.y, shown.width,
                   shown.height, shown.alpha);
    return;
  }
  if (shown.text.empty() || shown.width <= 0) return;
  const TextStyle& style = *shown.style;
  // A fitted text stands on one line, shrunk only as far as its box needs.
  double size = style.fit ? fittedFontSize(shown.text, style, shown.width, shown.height, measure)
                          : style.fontSize;
  zw_drawText(shown.text.data(), shown.text.size(), shown.x, shown.y, shown.width, shown.height,
              shown.alpha, size, style.bold ? 1 : 0, style.color.data(), style.color.size(),
              alignOf(style.align), style.fit ? 1 : 0);
}

// Beside the stage: its backdrop carried on, mirrored at its edges and a little darker, as on the
// desktop.
void WebPlatform::drawBands(const StageFit& fit, StageSize size) {
  StageBands bands = stageBands(fit, zw_cssWidth(), zw_cssHeight(), size);
  for (const WindowRect& band : bands.bands) {
    if (band.w <= 0 || band.h <= 0) continue;
    zw_beginBand(band.x, band.y, band.w, band.h);
    for (const Backdrop& backdrop : backdrops_) {
      for (const BandTile& tile : bands.tiles) {
        zw_drawBandTile(backdrop.art.data(), backdrop.art.size(), backdrop.picture, tile.at.x,
                        tile.at.y, tile.at.w, tile.at.h, tile.flipX ? 1 : 0, tile.flipY ? 1 : 0,
                        backdrop.alpha);
      }
    }
    zw_endBand(kBandShade);
  }
}

// The sample adverts and the leaderboards stand inside the stage's area, as on the desktop.
void WebPlatform::drawOverlays(const StageFit& fit, StageSize size) {
  Box stage = stageArea(fit, size);
  if (const std::optional<BannerSize>& banner = ads_.banner()) {
    BannerPlace place =
        sampleBannerPlace(*banner, ads_.bannerH(), ads_.bannerV(), size.width, size.height);
    Box box{int(fit.offsetX + place.x * fit.scale + 0.5),
            int(fit.offsetY + place.y * fit.scale + 0.5), int(place.w * fit.scale + 0.5),
            int(place.h * fit.scale + 0.5)};
    std::string label =
        "SAMPLE ADVERT · " + std::string(sampleBannerSizeText(*banner)) + "\n" + ads_.unit();
    zw_drawBanner(box.w, box.h, box.x, box.y, label.data(), label.size());
  }
  if (ads_.interstitialShown()) {
    std::string text = "SAMPLE INTERSTITIAL ADVERT\n\nThe game goes on when you close it.";
    Box close = closeButton(stage);
    zw_drawCard(0, text.data(), text.size(), close.x, close.y, close.w, close.h, stage.x, stage.y,
                stage.w, stage.h);
  }
  if (games_.shown()) {
    std::string text = games_.cardText();
    Box close = games_.turnsPages() ? boardsCloseButton(stage) : Box{};
    zw_drawCard(1, text.data(), text.size(), close.x, close.y, close.w, close.h, stage.x, stage.y,
                stage.w, stage.h);
  }
}

bool WebPlatform::overlayTakesTap(double x, double y) {
  if (ads_.interstitialShown()) {
    Box stage = stageArea(currentFit(), game_->stage().stageSize());
    if (closeButton(stage).contains(x, y)) {
      ads_.closeInterstitial();
      mustDraw_ = true;
    }
    return true;
  }
  if (games_.shown()) {
    Box stage = stageArea(currentFit(), game_->stage().stageSize());
    games_.tapped(games_.turnsPages() && boardsCloseButton(stage).contains(x, y));
    mustDraw_ = true;
    return true;
  }
  return false;
}

}  // namespace zarvella
