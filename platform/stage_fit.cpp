#include "platform/stage_fit.hpp"

#include <algorithm>

namespace zarvella {

StageFit fitStage(double windowW, double windowH, double stageW, double stageH) {
  windowW = std::max(windowW, 1.0);
  windowH = std::max(windowH, 1.0);
  stageW = std::max(stageW, 1.0);
  stageH = std::max(stageH, 1.0);
  double shapes = (windowW / windowH) / (stageW / stageH);
  if (std::max(shapes, 1 / shapes) <= kMostStretch) {
    return {windowW / stageW, windowH / stageH, 0, 0, false};
  }
  double scale = std::min(windowW / stageW, windowH / stageH);
  return {scale, scale, (windowW - stageW * scale) / 2, (windowH - stageH * scale) / 2, true};
}

StagePoint windowToStage(const StageFit& fit, double windowX, double windowY) {
  return {(windowX - fit.offsetX) / fit.scaleX, (windowY - fit.offsetY) / fit.scaleY};
}

StagePoint stageToWindow(const StageFit& fit, double stageX, double stageY) {
  return {fit.offsetX + stageX * fit.scaleX, fit.offsetY + stageY * fit.scaleY};
}

}  // namespace zarvella
