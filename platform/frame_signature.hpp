#pragma once

#include <cstddef>

#include "seam/stage_view.hpp"

namespace zarvella {

// A frame's signature: a platform draws a frame only when it differs from the last one's.
void mixSignature(size_t& seed, size_t value);

// What the stage shows, summed up: every shown element's identity, place, opacity, picture and
// text.
size_t stageSignature(const StageView& stage);

}  // namespace zarvella
