/*
 * Fits the stage centred in its window and maps points either way through that fit.
 */
#include "platform/stage_fit.hpp"

#include <algorithm>

namespace zarvella {

StageFit fitStage(double windowW, double windowH, double stageW, double stageH) {
  // A window of width 0 would otherwise give scale 0, by which windowToStage divides.
  windowW = std::max(windowW, 1.0);
  windowH = std::max(windowH, 1.0);
  stageW = std::max(stageW, 1.0);
  stageH = std::max(stageH, 1.0);
  // The tighter direction decides: a 400 x 900 window and a 400 x 600 stage give scale 1, offsetY
  // 150.
  double scale = std::min(windowW / stageW, windowH / stageH);
  return {scale, (windowW - stageW * scale) / 2, (windowH - stageH * scale) / 2};
}

StagePoint windowToStage(const StageFit& fit, double windowX, double windowY) {
  return {(windowX - fit.offsetX) / fit.scale, (windowY - fit.offsetY) / fit.scale};
}

StagePoint stageToWindow(const StageFit& fit, double stageX, double stageY) {
  return {fit.offsetX + stageX * fit.scale, fit.offsetY + stageY * fit.scale};
}

}  // namespace zarvella
