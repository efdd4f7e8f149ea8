#include "scores/rules.hpp"

namespace zarvella::scores {

std::optional<std::string> refusal(const PlayerTally& tally, BoardKind kind, std::int64_t value) {
  if (kind == BoardKind::streak) {
    if (value > tally.lastStreak + 1)
      return "a streak rises by one a right answer: the last streak counted is " +
             std::to_string(tally.lastStreak);
    return std::nullopt;
  }
  if (value > kHighestLevelScore * tally.rightAnswers ||
      value < kLowestLevelScore * tally.rightAnswers)
    return "a total score is within " + std::to_string(kLowestLevelScore) + " and " +
           std::to_string(kHighestLevelScore) + " times the right answers counted (" +
           std::to_string(tally.rightAnswers) + ")";
  return std::nullopt;
}

void count(PlayerTally& tally, BoardKind kind, std::int64_t value) {
  if (kind != BoardKind::streak) return;
  tally.lastStreak = value;
  tally.rightAnswers += 1;
}

std::optional<std::string> outOfRange(BoardKind kind, std::int64_t value) {
  if (kind == BoardKind::streak) {
    if (value < 1 || value > kMaxStreak)
      return "a streak is a whole number from 1 to " + std::to_string(kMaxStreak);
    return std::nullopt;
  }
  const std::int64_t lowest = kLowestLevelScore * kLevelsInAGame;
  const std::int64_t highest = kHighestLevelScore * kLevelsInAGame;
  if (value < lowest || value > highest)
    return "a total score is a whole number from " + std::to_string(lowest) + " to " +
           std::to_string(highest);
  if (value % kScoreStep != 0) return "a total score is a multiple of 10";
  return std::nullopt;
}

}  // namespace zarvella::scores
