#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "scores/pool.hpp"
#include "scores/sqlite_db.hpp"
#include "scores/store.hpp"

namespace zarvella::scores {

// The embedded engine: the boards in one SQLite file in WAL mode, no second process.
// Submissions go to one writer thread that counts all those waiting in one transaction and
// answers them once it committed (a group commit): with synchronous=FULL every acknowledged
// submission is on disk, at one sync for the whole group. Reads run on connections of their
// own, beside the writer.
class SqliteStore final : public ScoreStore {
 public:
  SqliteStore(const std::filesystem::path& file, bool fullSync);
  ~SqliteStore() override;

  SubmitResult submit(const Submission& submission, std::int64_t nowMs) override;
  std::vector<Entry> top(const std::string& board, Period period, std::int64_t week,
                         int limit) override;
  Standing around(const std::string& board, Period period, std::int64_t week,
                  const std::string& player, int span) override;
  void import(const std::vector<ImportedPlayer>& players, const Board& streak, const Board& total,
              std::int64_t nowMs) override;
  std::string engine() const override { return "sqlite"; }

 private:
  struct Pending {
    Submission submission;
    std::int64_t nowMs;
    std::promise<SubmitResult> result;
  };
  class Writer;
  class Reader;

  void writeLoop();

  std::filesystem::path file_;
  bool fullSync_;
  std::unique_ptr<Writer> writer_;
  Pool<Reader> readers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zarvella::scores
