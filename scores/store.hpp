#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "scores/types.hpp"

namespace zarvella::scores {

// A failure of the database under a store: the request gets "storage unavailable", never a
// half-counted submission.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the boards are kept: the players' tallies, their bests in each view and the ids of
// submissions already counted. Each submission is checked and counted atomically, so two
// requests of one player can never both pass a bound meant for one.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Checks the submission against the player's tally and counts it, at the instant given.
  // Returns only once what was counted is as durable as the engine makes it.
  virtual SubmitResult submit(const Submission& submission, std::int64_t nowMs) = 0;

  // The first entries of a view; week is the week index of the weekly view.
  virtual std::vector<Entry> top(const std::string& board, Period period, std::int64_t week,
                                 int limit) = 0;

  // The player's place in a view with up to span entries on each side.
  virtual Standing around(const std::string& board, Period period, std::int64_t week,
                          const std::string& player, int span) = 0;

  // Puts players on both boards in bulk, as if they had submitted their bests at nowMs (both
  // views): how the load benchmark fills a board with a million players.
  virtual void import(const std::vector<ImportedPlayer>& players, const Board& streak,
                      const Board& total, std::int64_t nowMs) = 0;

  virtual std::string engine() const = 0;
};

}  // namespace zarvella::scores
