#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scores/types.hpp"

namespace zarvella::scores {

// What the game can produce, the bounds a cheat must not pass. A game is the intro question
// and 200 levels, so the streak never passes 201. A level scores at most the sticker budget
// (400) and the three share bonuses (50 each), at least 400 less all 40 stickers (10 each),
// the hint (50) and the three wrong buttons (100 each); every level score is a multiple of 10.
inline constexpr std::int64_t kMaxStreak = 201;
inline constexpr std::int64_t kHighestLevelScore = 400 + 3 * 50;
inline constexpr std::int64_t kLowestLevelScore = 400 - 40 * 10 - 50 - 3 * 100;
inline constexpr std::int64_t kLevelsInAGame = 201;
inline constexpr std::int64_t kScoreStep = 10;

// What the service has counted of a player: the streak last submitted and the right answers,
// one for each streak submission, since every right answer submits the streak.
struct PlayerTally {
  std::int64_t lastStreak = 0;
  std::int64_t rightAnswers = 0;
};

// Why a value a player could never have reached is refused, or nothing when it is allowed.
// The value is already in the board's range.
std::optional<std::string> refusal(const PlayerTally& tally, BoardKind kind, std::int64_t value);

// Counts an allowed submission.
void count(PlayerTally& tally, BoardKind kind, std::int64_t value);

// Why a value is outside its board's range, or nothing when it is inside.
std::optional<std::string> outOfRange(BoardKind kind, std::int64_t value);

}  // namespace zarvella::scores
