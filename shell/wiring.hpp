#pragma once

#include <cstdint>

namespace zarvella {

// What a handler of the game screen's wiring is to the level's rules: the answers' handlers go at
// the correct answer and come back at the next level, the hint's when it is taken, a sticker's
// when it is peeled; the restart takes away those tagged as left at the restart.
using WireTags = uint8_t;
inline constexpr WireTags kUntagged = 0;
inline constexpr WireTags kAnswer = 1;
inline constexpr WireTags kHint = 2;
inline constexpr WireTags kSticker = 4;
inline constexpr WireTags kLeftAtRestart = 8;

}  // namespace zarvella
