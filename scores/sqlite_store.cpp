#include "scores/sqlite_store.hpp"

#include <map>
#include <tuple>

#include "scores/ranking.hpp"
#include "scores/rules.hpp"

namespace zarvella::scores {

namespace {

constexpr std::int64_t kAllTime = 0;  // weeks are numbered from 1 on
constexpr std::int64_t kSubmissionMemoryMs = 30 * kMsPerDay;
constexpr std::int64_t kPruneEveryMs = 3'600'000;
constexpr std::size_t kLargestGroup = 1024;

const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, last_streak INTEGER NOT NULL, right_answers INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS entries(
  board TEXT NOT NULL, period INTEGER NOT NULL, player TEXT NOT NULL,
  value INTEGER NOT NULL, key INTEGER NOT NULL,
  PRIMARY KEY(board, period, player)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS entries_order ON entries(board, period, key, player);
CREATE TABLE IF NOT EXISTS tallies(
  board TEXT NOT NULL, period INTEGER NOT NULL, value INTEGER NOT NULL, n INTEGER NOT NULL,
  PRIMARY KEY(board, period, value)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS seen(
  player TEXT NOT NULL, sid TEXT NOT NULL, board TEXT NOT NULL, value INTEGER NOT NULL,
  at INTEGER NOT NULL, PRIMARY KEY(player, sid)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS seen_at ON seen(at);
)";

std::int64_t periodOf(Period period, std::int64_t week) {
  return period == Period::allTime ? kAllTime : week;
}

}  // namespace

// The one connection that writes, with its statements; used by the writer thread alone (and
// by the import, which runs before serving).
class SqliteStore::Writer {
 public:
  Writer(const std::filesystem::path& file, bool fullSync) : db_(file, fullSync) {}

  void begin() { db_.exec("BEGIN IMMEDIATE"); }
  void commit() { db_.exec("COMMIT"); }
  void rollback() { sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr); }

  SubmitResult apply(const Submission& s, std::int64_t nowMs) {
    const std::int64_t week = weekOf(nowMs);
    SubmitResult result;
    seenGet_.bind(1, s.player).bind(2, s.id);
    if (seenGet_.step()) {
      const bool same = seenGet_.text(0) == s.board && seenGet_.integer(1) == s.value;
      seenGet_.reset();
      result.outcome = same ? Outcome::replayed : Outcome::conflict;
      if (!same) result.reason = "this submission id was counted before with another value";
      result.bestAllTime = best(s.board, kAllTime, s.player);
      result.bestWeek = best(s.board, week, s.player);
      return result;
    }
    seenGet_.reset();

    PlayerTally tally = tallyOf(s.player);
    if (auto reason = refusal(tally, s.kind, s.value)) {
      result.outcome = Outcome::refused;
      result.reason = *reason;
      return result;
    }
    count(tally, s.kind, s.value);
    tallyPut_.bind(1, s.player).bind(2, tally.lastStreak).bind(3, tally.rightAnswers).step();
    tallyPut_.reset();
    result.outcome = Outcome::accepted;
    result.bestAllTime = improve(s.board, kAllTime, s.player, s.value, nowMs);
    result.bestWeek = improve(s.board, week, s.player, s.value, nowMs);
    seenPut_.bind(1, s.player).bind(2, s.id).bind(3, s.board).bind(4, s.value).bind(5, nowMs);
    seenPut_.step();
    seenPut_.reset();
    return result;
  }

  // Forgets submission ids older than a retry can be, and the weeks before the last.
  void prune(std::int64_t nowMs) {
    Statement seen(db_.handle(), "DELETE FROM seen WHERE at < ?1");
    seen.bind(1, nowMs - kSubmissionMemoryMs).step();
    for (const char* sql : {"DELETE FROM entries WHERE period > 0 AND period < ?1",
                            "DELETE FROM tallies WHERE period > 0 AND period < ?1"}) {
      Statement old(db_.handle(), sql);
      old.bind(1, weekOf(nowMs) - 1).step();
    }
  }

  void import(const std::vector<ImportedPlayer>& players, const Board& streak, const Board& total,
              std::int64_t nowMs) {
    const std::int64_t key = nowMs;
    std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::int64_t> counts;
    for (const ImportedPlayer& p : players) {
      tallyPut_.bind(1, p.id).bind(2, p.lastStreak).bind(3, p.rightAnswers).step();
      tallyPut_.reset();
      for (const auto& [board, value] :
           {std::pair{&streak, p.bestStreak}, std::pair{&total, p.bestTotal}}) {
        for (std::int64_t period : {kAllTime, weekOf(nowMs)}) {
          entryPut_.bind(1, board->name).bind(2, period).bind(3, p.id).bind(4, value);
          entryPut_.bind(5, orderKey(value, key)).step();
          entryPut_.reset();
          counts[{board->name, period, value}] += 1;
        }
      }
    }
    for (const auto& [where, n] : counts)
      addCount(std::get<0>(where), std::get<1>(where), std::get<2>(where), n);
  }

 private:
  PlayerTally tallyOf(const std::string& player) {
    PlayerTally tally;
    tallyGet_.bind(1, player);
    if (tallyGet_.step()) tally = {tallyGet_.integer(0), tallyGet_.integer(1)};
    tallyGet_.reset();
    return tally;
  }

  std::optional<std::int64_t> best(const std::string& board, std::int64_t period,
                                   const std::string& player) {
    std::optional<std::int64_t> value;
    entryGet_.bind(1, board).bind(2, period).bind(3, player);
    if (entryGet_.step()) value = entryGet_.integer(0);
    entryGet_.reset();
    return value;
  }

  std::int64_t improve(const std::string& board, std::int64_t period, const std::string& player,
                       std::int64_t value, std::int64_t nowMs) {
    const std::optional<std::int64_t> old = best(board, period, player);
    if (old && *old >= value) return *old;
    entryPut_.bind(1, board).bind(2, period).bind(3, player).bind(4, value);
    entryPut_.bind(5, orderKey(value, nowMs)).step();
    entryPut_.reset();
    if (old) addCount(board, period, *old, -1);
    addCount(board, period, value, 1);
    return value;
  }

  void addCount(const std::string& board, std::int64_t period, std::int64_t value, std::int64_t n) {
    countAdd_.bind(1, board).bind(2, period).bind(3, value).bind(4, n).step();
    countAdd_.reset();
    countDropEmpty_.bind(1, board).bind(2, period).bind(3, value).step();
    countDropEmpty_.reset();
  }

  static bool makeSchema(Database& db) {
    db.exec(kSchema);
    return true;
  }

  Database db_;
  bool schemaMade_ = makeSchema(db_);  // before the statements, which need the tables
  Statement seenGet_{db_.handle(), "SELECT board, value FROM seen WHERE player=?1 AND sid=?2"};
  Statement seenPut_{db_.handle(),
                     "INSERT INTO seen(player, sid, board, value, at) VALUES(?1, ?2, ?3, ?4, ?5)"};
  Statement tallyGet_{db_.handle(), "SELECT last_streak, right_answers FROM players WHERE id=?1"};
  Statement tallyPut_{db_.handle(),
                      "INSERT INTO players(id, last_streak, right_answers) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(id) DO UPDATE SET last_streak=excluded.last_streak, "
                      "right_answers=excluded.right_answers"};
  Statement entryGet_{db_.handle(),
                      "SELECT value FROM entries WHERE board=?1 AND period=?2 AND player=?3"};
  Statement entryPut_{db_.handle(),
                      "INSERT INTO entries(board, period, player, value, key) "
                      "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(board, period, player) "
                      "DO UPDATE SET value=excluded.value, key=excluded.key"};
  Statement countAdd_{db_.handle(),
                      "INSERT INTO tallies(board, period, value, n) VALUES(?1, ?2, ?3, ?4) "
                      "ON CONFLICT(board, period, value) DO UPDATE SET n=n+excluded.n"};
  Statement countDropEmpty_{db_.handle(),
                            "DELETE FROM tallies WHERE board=?1 AND period=?2 AND value=?3 "
                            "AND n<=0"};
};

// A connection that reads, with its statements; one request uses it at a time.
class SqliteStore::Reader {
 public:
  Reader(const std::filesystem::path& file, bool fullSync) : db_(file, fullSync) {}

  std::vector<Entry> top(const std::string& board, std::int64_t period, int limit) {
    std::vector<Entry> entries;
    top_.bind(1, board).bind(2, period).bind(3, limit);
    while (top_.step())
      entries.push_back({std::int64_t(entries.size()) + 1, top_.text(0), top_.integer(1)});
    top_.reset();
    return entries;
  }

  Standing around(const std::string& board, std::int64_t period, const std::string& player,
                  int span) {
    Standing standing;
    db_.exec("BEGIN");
    try {
      own_.bind(1, board).bind(2, period).bind(3, player);
      if (own_.step()) {
        const std::int64_t value = own_.integer(0);
        const std::int64_t key = own_.integer(1);
        own_.reset();
        const std::int64_t rank =
            1 + greater(board, period, value) + tiesAbove(board, period, key, player, value);
        standing.own = Entry{rank, player, value};
        auto above = neighbours(above_, board, period, key, player, span);
        for (std::size_t i = above.size(); i-- > 0;)
          standing.entries.push_back({rank - std::int64_t(i) - 1, above[i].first, above[i].second});
        standing.entries.push_back(*standing.own);
        auto below = neighbours(below_, board, period, key, player, span);
        for (std::size_t i = 0; i < below.size(); ++i)
          standing.entries.push_back({rank + std::int64_t(i) + 1, below[i].first, below[i].second});
      } else {
        own_.reset();
      }
      db_.exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    return standing;
  }

 private:
  std::int64_t greater(const std::string& board, std::int64_t period, std::int64_t value) {
    greater_.bind(1, board).bind(2, period).bind(3, value).step();
    const std::int64_t n = greater_.integer(0);
    greater_.reset();
    return n;
  }

  std::int64_t tiesAbove(const std::string& board, std::int64_t period, std::int64_t key,
                         const std::string& player, std::int64_t value) {
    ties_.bind(1, board).bind(2, period).bind(3, key).bind(4, player);
    ties_.bind(5, (value + 1) * kInstantSpan).step();
    const std::int64_t n = ties_.integer(0);
    ties_.reset();
    return n;
  }

  static std::vector<std::pair<std::string, std::int64_t>> neighbours(
      Statement& statement, const std::string& board, std::int64_t period, std::int64_t key,
      const std::string& player, int span) {
    std::vector<std::pair<std::string, std::int64_t>> found;
    statement.bind(1, board).bind(2, period).bind(3, key).bind(4, player).bind(5, span);
    while (statement.step()) found.emplace_back(statement.text(0), statement.integer(1));
    statement.reset();
    return found;
  }

  Database db_;
  Statement top_{db_.handle(),
                 "SELECT player, value FROM entries WHERE board=?1 AND period=?2 "
                 "ORDER BY key DESC, player DESC LIMIT ?3"};
  Statement own_{db_.handle(),
                 "SELECT value, key FROM entries WHERE board=?1 AND period=?2 AND player=?3"};
  Statement greater_{db_.handle(),
                     "SELECT COALESCE(SUM(n), 0) FROM tallies WHERE board=?1 AND period=?2 "
                     "AND value > ?3"};
  Statement ties_{db_.handle(),
                  "SELECT COUNT(*) FROM entries WHERE board=?1 AND period=?2 "
                  "AND (key, player) > (?3, ?4) AND key < ?5"};
  Statement above_{db_.handle(),
                   "SELECT player, value FROM entries WHERE board=?1 AND period=?2 "
                   "AND (key, player) > (?3, ?4) ORDER BY key ASC, player ASC LIMIT ?5"};
  Statement below_{db_.handle(),
                   "SELECT player, value FROM entries WHERE board=?1 AND period=?2 "
                   "AND (key, player) < (?3, ?4) ORDER BY key DESC, player DESC LIMIT ?5"};
};

SqliteStore::SqliteStore(const std::filesystem::path& file, bool fullSync)
    : file_(file),
      fullSync_(fullSync),
      writer_(std::make_unique<Writer>(file, fullSync)),
      readers_([this] { return std::make_unique<Reader>(file_, fullSync_); }),
      thread_([this] { writeLoop(); }) {}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

SubmitResult SqliteStore::submit(const Submission& submission, std::int64_t nowMs) {
  std::future<SubmitResult> result;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({submission, nowMs, {}});
    result = queue_.back().result.get_future();
  }
  wake_.notify_one();
  return result.get();
}

void SqliteStore::writeLoop() {
  std::int64_t lastPrune = 0;
  for (;;) {
    std::deque<Pending> group;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const std::size_t n = std::min(queue_.size(), kLargestGroup);
      group.insert(group.end(), std::make_move_iterator(queue_.begin()),
                   std::make_move_iterator(queue_.begin() + std::ptrdiff_t(n)));
      queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(n));
    }
    std::vector<SubmitResult> results;
    try {
      writer_->begin();
      for (Pending& p : group) results.push_back(writer_->apply(p.submission, p.nowMs));
      if (group.back().nowMs - lastPrune > kPruneEveryMs) {
        writer_->prune(group.back().nowMs);
        lastPrune = group.back().nowMs;
      }
      writer_->commit();
    } catch (...) {
      writer_->rollback();
      for (Pending& p : group) p.result.set_exception(std::current_exception());
      continue;
    }
    for (std::size_t i = 0; i < group.size(); ++i) group[i].result.set_value(results[i]);
  }
}

std::vector<Entry> SqliteStore::top(const std::string& board, Period period, std::int64_t week,
                                    int limit) {
  auto reader = readers_.borrow();
  try {
    return reader->top(board, periodOf(period, week), limit);
  } catch (const StoreError&) {
    reader.drop();
    throw;
  }
}

Standing SqliteStore::around(const std::string& board, Period period, std::int64_t week,
                             const std::string& player, int span) {
  auto reader = readers_.borrow();
  try {
    return reader->around(board, periodOf(period, week), player, span);
  } catch (const StoreError&) {
    reader.drop();
    throw;
  }
}

void SqliteStore::import(const std::vector<ImportedPlayer>& players, const Board& streak,
                         const Board& total, std::int64_t nowMs) {
  Writer writer(file_, fullSync_);
  writer.begin();
  try {
    writer.import(players, streak, total, nowMs);
    writer.commit();
  } catch (...) {
    writer.rollback();
    throw;
  }
}

}  // namespace zarvella::scores
