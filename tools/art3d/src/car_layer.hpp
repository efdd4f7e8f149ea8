#pragma once

#include <cstdint>
#include <vector>

namespace zarvella::art3d {

// A rendered car on a clear ground: 720x450 pixels, straight (not premultiplied) RGBA, rows from
// the top.
struct CarLayer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace zarvella::art3d
