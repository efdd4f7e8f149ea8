#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvella::scores {

// What a board ranks: the run of right answers or the game's total score. The bounds of a
// submission depend on it.
enum class BoardKind { streak, total };

// A board's two views: every score since the board began, or the best of the current week,
// which starts afresh every Monday 00:00 UTC.
enum class Period { allTime, week };

// One of the service's boards: the name the game submits to, and what it ranks.
struct Board {
  std::string name;
  BoardKind kind;
};

// A submission after its fields were checked: whole numbers in range, a known board, a player
// whose token was verified.
struct Submission {
  std::string player;
  std::string board;
  BoardKind kind = BoardKind::streak;
  std::int64_t value = 0;
  std::string id;  // the client's own id of this submission, so that a retry counts once
};

// What became of a submission.
enum class Outcome {
  accepted,  // counted now
  replayed,  // its id was counted before: not counted again
  refused,   // beyond what the game allows (reason says what)
  conflict,  // its id was counted before with another board or value
};

struct SubmitResult {
  Outcome outcome = Outcome::refused;
  std::string reason;
  // The player's bests on the board after it, where the player has one.
  std::optional<std::int64_t> bestAllTime;
  std::optional<std::int64_t> bestWeek;
};

// One line of a board: its place from 1, the player and the player's best in the view.
struct Entry {
  std::int64_t rank = 0;
  std::string player;
  std::int64_t value = 0;
};

// A player's place in a view with the entries around it; no rank when the player has no entry.
struct Standing {
  std::optional<Entry> own;
  std::vector<Entry> entries;
};

// A player and the bests an import puts on the boards, as if the game had submitted them.
struct ImportedPlayer {
  std::string id;
  std::int64_t lastStreak = 0;
  std::int64_t rightAnswers = 0;
  std::int64_t bestStreak = 0;
  std::int64_t bestTotal = 0;
};

}  // namespace zarvella::scores
