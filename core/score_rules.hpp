#pragma once

#include <cstdint>

namespace zarvella {

// What a level's choices are worth. The budget starts each level at kStickerBudget; a peeled
// sticker takes kStickerCost from it, and what is left is the level's points. The hint and each
// wrong name cost once a level; each share earns its bonus once a level.
inline constexpr int32_t kStickerBudget = 400;
inline constexpr int32_t kStickerCost = 10;
inline constexpr int32_t kHintCost = 50;
inline constexpr int32_t kWrongAnswerCost = 100;
inline constexpr int32_t kFacebookBonus = 50;
inline constexpr int32_t kTweeterBonus = 50;
inline constexpr int32_t kGoogleBonus = 50;

}  // namespace zarvella
