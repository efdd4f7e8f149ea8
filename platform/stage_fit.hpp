#pragma once

namespace zarvella {

// Where the laid-out stage stands in a window or screen: stage point (x, y) shows at window
// point (offsetX + x * scaleX, offsetY + y * scaleY).
struct StageFit {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;
  bool keptShape = false;  // the stage keeps its proportions, centred, with a backdrop around it
};

// How far a window's shape may differ from the stage's before the stage stops stretching with
// it: a phone's portrait screen, close to the stage's shape, is filled in both directions; a
// landscape or a tall narrow window gets the stage in its own proportions.
inline constexpr double kMostStretch = 1.2;

// Fits a stage of stageW x stageH units into a window of windowW x windowH pixels. Sizes of 0
// or less are taken as 1.
StageFit fitStage(double windowW, double windowH, double stageW, double stageH);

struct StagePoint {
  double x;
  double y;
};

// The stage point under a window point: where a pointer stands on the stage. A point on the
// backdrop lands outside the stage's area.
StagePoint windowToStage(const StageFit& fit, double windowX, double windowY);
StagePoint stageToWindow(const StageFit& fit, double stageX, double stageY);

}  // namespace zarvella
