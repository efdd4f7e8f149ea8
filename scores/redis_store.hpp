#pragma once

#include <memory>
#include <string>

#include "scores/pool.hpp"
#include "scores/store.hpp"

namespace zarvella::scores {

class RedisConnection;

// The engine for more players than one machine holds: each view of a board is a sorted set
// whose score is the board's order key (ranking.hpp), ranks come from ZREVRANK. Keys carry
// hash tags, so on a Redis Cluster each view of a board is one slot and each player's tally,
// bests and counted submission ids are another:
//   zv:{p:PLAYER}          hash: last streak, right answers, bests and their keys
//   zv:{p:PLAYER}:s:ID     a counted submission id (expires after 30 days)
//   zv:{b:BOARD:all}       the all-time view
//   zv:{b:BOARD:wWEEK}     the weekly view of week number WEEK (expires a week after its end)
// A submission is checked and counted by one script, atomically, and acknowledged once its
// bests are on the views. On one server that script also puts them there (one round trip).
// On a Cluster the script may touch one slot only, so it counts in the player's slot and the
// service then puts the bests on the views with ZADD GT, which a retry may repeat harmlessly
// (splitSlots: one round trip more, measured in bench/README.md).
class RedisStore final : public ScoreStore {
 public:
  // address: HOST:PORT
  RedisStore(const std::string& address, bool splitSlots);
  ~RedisStore() override;

  SubmitResult submit(const Submission& submission, std::int64_t nowMs) override;
  std::vector<Entry> top(const std::string& board, Period period, std::int64_t week,
                         int limit) override;
  Standing around(const std::string& board, Period period, std::int64_t week,
                  const std::string& player, int span) override;
  void import(const std::vector<ImportedPlayer>& players, const Board& streak, const Board& total,
              std::int64_t nowMs) override;
  std::string engine() const override { return "redis"; }

 private:
  bool splitSlots_;
  std::string host_;
  int port_ = 6379;
  Pool<RedisConnection> connections_;
};

// What the Redis server's settings can lose of an acknowledged score, when they are not the
// ones scores/redis.conf sets; empty when they are (or when the server hides its settings).
std::string durabilityWarning(const std::string& address);

// The names of the keys above.
std::string playerKey(const std::string& player);
std::string viewKey(const std::string& board, Period period, std::int64_t week);

}  // namespace zarvella::scores
