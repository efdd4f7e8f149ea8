#pragma once

namespace zarvella {

// Where the laid-out stage stands in a window or screen: stage point (x, y) shows at window
// point (offsetX + x * scale, offsetY + y * scale). One factor for both directions, on every
// display: the pictures are the game, and a car drawn wider or taller than it is is a wrong
// picture. What the stage leaves of the window (a band at the top and bottom of a tall phone, at
// the sides of a wide window) is filled with the stage's own backdrop carried on.
struct StageFit {
  double scale = 1;
  double offsetX = 0;  // the width of each side band, in window pixels
  double offsetY = 0;  // the height of the top and bottom bands
};

// Fits a stage of stageW x stageH units into a window of windowW x windowH pixels, as large as it
// goes and centred. Sizes of 0 or less are taken as 1.
StageFit fitStage(double windowW, double windowH, double stageW, double stageH);

struct StagePoint {
  double x;
  double y;
};

// The stage point under a window point: where a pointer stands on the stage. A point on a band
// lands outside the stage's area.
StagePoint windowToStage(const StageFit& fit, double windowX, double windowY);
StagePoint stageToWindow(const StageFit& fit, double stageX, double stageY);

}  // namespace zarvella
