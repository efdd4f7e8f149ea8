/*
 * Works out the bands a fitted stage leaves free in the window and the shifted, alternately
 * mirrored stage rectangles that fill them, treating both axes alike.
 */
#include "platform/stage_bands.hpp"

#include <cmath>

namespace zarvella {

StageBands stageBands(const StageFit& fit, double windowW, double windowH, StageSize stage) {
  StageBands out;
  double w = stage.width * fit.scale;
  double h = stage.height * fit.scale;
  if (w <= 0 || h <= 0) return out;
  // A band narrower than half a pixel is rounding, not a band.
  constexpr double kLeast = 0.5;
  if (fit.offsetX >= kLeast) {
    out.bands.push_back({0, 0, fit.offsetX, windowH});
    out.bands.push_back({fit.offsetX + w, 0, windowW - fit.offsetX - w, windowH});
    // With w 400 and offsetX 500, 1.25 rounds up to 2 copies a side: on the left one at x 100,
    // mirrored, and one at -300, unmirrored, running past the window's edge.
    int copies = int(std::ceil(fit.offsetX / w));
    for (int k = 0; k < copies; ++k) {
      bool flip = k % 2 == 0;  // the copy next to the stage is its mirror image
      out.tiles.push_back({{fit.offsetX - (k + 1) * w, fit.offsetY, w, h}, flip, false});
      out.tiles.push_back({{fit.offsetX + (k + 1) * w, fit.offsetY, w, h}, flip, false});
    }
  }
  if (fit.offsetY >= kLeast) {
    out.bands.push_back({0, 0, windowW, fit.offsetY});
    out.bands.push_back({0, fit.offsetY + h, windowW, windowH - fit.offsetY - h});
    int copies = int(std::ceil(fit.offsetY / h));
    for (int k = 0; k < copies; ++k) {
      bool flip = k % 2 == 0;
      out.tiles.push_back({{fit.offsetX, fit.offsetY - (k + 1) * h, w, h}, false, flip});
      out.tiles.push_back({{fit.offsetX, fit.offsetY + (k + 1) * h, w, h}, false, flip});
    }
  }
  return out;
}

bool coversStage(const DrawnElement& shown, StageSize stage) {
  // Text and elements without art do not count, whatever their size; an element exactly as large
  // as the stage does.
  return !shown.isText && !shown.art.empty() && shown.x <= 0 && shown.y <= 0 &&
         shown.x + shown.width >= stage.width && shown.y + shown.height >= stage.height;
}

}  // namespace zarvella
