#pragma once

#include "seam/platform.hpp"

namespace zarvella {

// The keys the page reports, in one place: the phone's back gesture or button (through the
// page's history) and Escape are the back key; every other key is just a key.
enum class PageKey { Back = 1, Other = 0 };

inline Key keyFromPage(int code) {
  return code == int(PageKey::Back) ? Key::Back : Key::Other;
}

struct StagePoint {
  double x;
  double y;
};

// The canvas fills the page and the laid-out stage is stretched over it in both directions, so a
// point of the page is a point of the stage by the two ratios.
inline StagePoint pageToStage(double x, double y, double pageWidth, double pageHeight,
                              StageSize stage) {
  return {x * stage.width / (pageWidth > 0 ? pageWidth : 1),
          y * stage.height / (pageHeight > 0 ? pageHeight : 1)};
}

}  // namespace zarvella
