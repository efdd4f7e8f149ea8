#pragma once

#include <string>
#include <vector>

#include "platform/stage_fit.hpp"
#include "seam/stage_view.hpp"

namespace zarvella {

// A rectangle of the window, in its pixels.
struct WindowRect {
  double x, y, w, h;
};

// One copy of a stage-wide picture in a band, mirrored at the stage's edge so that the backdrop
// carries on without a seam (the sky above a tall phone's stage, the road below it).
struct BandTile {
  WindowRect at;
  bool flipX;
  bool flipY;
};

// What a stage that does not fill its window leaves: the bands, and the tiles that fill them.
struct StageBands {
  std::vector<WindowRect> bands;
  std::vector<BandTile> tiles;
};

StageBands stageBands(const StageFit& fit, double windowW, double windowH, StageSize stage);

// A picture that covers the whole stage (a screen's background, the quit dialog's shade) is the
// stage's backdrop: the bands carry it on.
bool coversStage(const DrawnElement& shown, StageSize stage);

// A stage-wide picture of the frame being drawn, kept to be carried on into the bands.
struct Backdrop {
  std::string art;
  int picture;
  double alpha;
};

// How much the bands are darkened over the carried-on backdrop, so that the play area reads as
// the part that plays.
inline constexpr double kBandShade = 0.3;

}  // namespace zarvella
