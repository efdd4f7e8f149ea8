// The correct-answer tap as a player makes it: in a game under way (the title, the preloader and
// a first level played, so the store's files are made and warm), each sample the tap on the
// correct answer at a fresh level with the rest of its frame (the shuffle's 200 saves and the
// draw's, the frame's durability step), the wait for the result and the next level untimed.
// Beside it the first tap after start-up, which pays for making the checkpoint file, and the same
// steady tap with the progress store kept in SQLite: one row holding the whole record, as a
// careful user of SQLite would keep it, and one row a key. Also a whole game of 201 levels.
//
// zarvella_tap_bench --syscalls N [slots|sqlite] plays N levels the same way with a marker
// around each tap, for bench/syscalls.sh to count the tap's system calls under strace.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/content.hpp"
#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "core/pointer_router.hpp"
#include "platform/dir_content.hpp"
#include "platform/headless/headless_platform.hpp"
#include "sqlite_wal.hpp"

namespace {

using namespace zarvella;

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::current_path() / "zarvella-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

enum class StoreKind { Slots, SqliteOneRow, SqliteSixRows };

// The progress store kept in SQLite (WAL, synchronous=NORMAL), each save one transaction: either
// the whole record as one value in one row, or one row a key.
class SqliteStore final : public ProgressStore, public ProgressStores {
 public:
  SqliteStore(const std::filesystem::path& file, bool oneRow) : oneRow_(oneRow) {
    db_ = zarvella::bench::openWalStore(file);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO store(key, value) VALUES(?, ?)", -1, &put_,
                       nullptr);
  }
  ~SqliteStore() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  OpenedStore open(std::string_view) override { return {this, ""}; }
  StoreRecord& record() override { return record_; }
  std::string setAside(std::string_view) override { return ""; }
  // Held saves as the game's own stores keep them, so that both sides write the same saves.
  void holdSaves() override { hold_.hold(record_); }
  void commitSaves() override {
    if (hold_.commit()) write();
  }
  void dropHeldSaves() override { hold_.drop(record_); }
  void save() override {
    if (!hold_.waits()) write();
  }

 private:
  void write() {
    if (oneRow_) {
      encodeRecordInto(record_, bytes_);
      putRow("zarvella");  // one statement: its own transaction
      return;
    }
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : record_.entries()) {
      StoreRecord one;
      one.put(key, value);
      encodeRecordInto(one, bytes_);
      putRow(key.c_str());
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

  void putRow(const char* key) {
    sqlite3_bind_text(put_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_blob(put_, 2, bytes_.data(), static_cast<int>(bytes_.size()), SQLITE_STATIC);
    sqlite3_step(put_);
    sqlite3_reset(put_);
  }

  bool oneRow_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  StoreRecord record_;
  std::string bytes_;
  SaveHold hold_;
};

GameContent content() {
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  return std::move(*loadContent(source));
}

// The game on the headless platform in a fresh data folder, its progress in the chosen store.
struct Game {
  explicit Game(StoreKind kind) : folder(freshFolder()) {
    HeadlessOptions options;
    options.contentFolder = ZARVELLA_CONTENT_DIR;
    options.dataFolder = folder;
    headless = std::make_unique<HeadlessPlatform>(options);
    Platform& p = headless->platform();
    if (kind != StoreKind::Slots) {
      sqliteStore =
          std::make_unique<SqliteStore>(folder / "zarvella.db", kind == StoreKind::SqliteOneRow);
    }
    ProgressStores& stores = sqliteStore ? static_cast<ProgressStores&>(*sqliteStore) : p.stores;
    platform = std::make_unique<Platform>(Platform{p.timers, p.tweens, p.random, stores, p.log,
                                                   p.content, p.sound, p.system, p.opener, p.ads,
                                                   p.games, p.display});
    game = std::make_unique<GameRoot>(*platform, content());
    headless->attach(*game);
    game->start();
  }
  ~Game() {
    game.reset();
    headless.reset();
    sqliteStore.reset();
    std::filesystem::remove_all(folder);
  }

  void tap(std::initializer_list<std::string_view> path) {
    auto [x, y] = stageCentre(*game->findOnScreen(path));
    headless->tap(x, y);
  }
  // The tap on the correct answer and the rest of its frame.
  void tapCorrect() {
    tap({"variante", "varianta_corecta"});
    headless->advanceFrames(1);
  }
  // The way in as a player takes it: the title, the preloader's wait, the game screen, and a
  // first level played, so that every file of the data folder is made.
  void playIn() {
    headless->advanceMs(600);
    tap({"play_btn"});
    headless->advanceMs(7000);
    tap({"closeAd"});
    headless->advanceMs(1000);
    nextSample();
    tapCorrect();
    finishLevel();
  }
  // Every sample's tap is on a full deck (the most saves a tap makes) and at a level the game
  // has not finished.
  void nextSample() {
    *game->progress.myArray = freshDeck();
    if (game->progress.gamelevel > 190) game->progress.gamelevel = 1;
    headless->clearTrace();
  }
  // The result, its next button, and the next level shown.
  void finishLevel() {
    headless->advanceMs(4200);
    tap({"greatJob", "next_photo"});
    headless->advanceMs(600);
  }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessPlatform> headless;
  std::unique_ptr<SqliteStore> sqliteStore;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GameRoot> game;
};

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each tap is one sample; the median and the 99th percentile of them are the figures.
void report(benchmark::State& state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double fraction) {
    return samples[std::min(samples.size() - 1, size_t(double(samples.size()) * fraction))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = samples.back();
}

// One sample a level of a game under way: the timed part (the tap's frame, or the level step)
// between the untimed rest of the level.
template <typename Timed>
void perLevel(benchmark::State& state, StoreKind kind, Timed timed) {
  Game game(kind);
  game.playIn();
  std::vector<double> samples;
  for (auto _ : state) {
    game.nextSample();
    double ms = timed(game);
    samples.push_back(ms);
    state.SetIterationTime(ms / 1000);
    game.finishLevel();
  }
  report(state, samples);
}

void steadyTap(benchmark::State& state, StoreKind kind) {
  perLevel(state, kind, [](Game& game) {
    Clock::time_point start = Clock::now();
    game.tapCorrect();
    return millisecondsSince(start);
  });
}

// The level step a second after the tap, where the answer's held saves are written in one write:
// the timer and the frame after it, with the frame's durability step.
void levelStep(benchmark::State& state, StoreKind kind) {
  perLevel(state, kind, [](Game& game) {
    game.tapCorrect();
    game.headless->advanceMs(980);
    Clock::time_point start = Clock::now();
    game.headless->advanceMs(40);
    return millisecondsSince(start);
  });
}

void BM_LevelStep(benchmark::State& state) {
  levelStep(state, StoreKind::Slots);
}
void BM_LevelStepSqliteOneRow(benchmark::State& state) {
  levelStep(state, StoreKind::SqliteOneRow);
}

void BM_SteadyTap(benchmark::State& state) {
  steadyTap(state, StoreKind::Slots);
}
void BM_SteadyTapSqliteOneRow(benchmark::State& state) {
  steadyTap(state, StoreKind::SqliteOneRow);
}
void BM_SteadyTapSqliteSixRows(benchmark::State& state) {
  steadyTap(state, StoreKind::SqliteSixRows);
}

// The first tap of a fresh game entered straight into its game screen with no frame run before:
// its durability step makes the checkpoint file (and its leaderboards' first write makes theirs).
void BM_FirstTapAfterStartUp(benchmark::State& state) {
  std::vector<double> samples;
  for (auto _ : state) {
    Game game(StoreKind::Slots);
    game.game->enterScreen(ScreenId::Titlescreen);
    game.game->enterScreen(ScreenId::GAME);
    game.nextSample();
    Clock::time_point start = Clock::now();
    game.tapCorrect();
    double ms = millisecondsSince(start);
    samples.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  report(state, samples);
}

BENCHMARK(BM_SteadyTap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_LevelStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_LevelStepSqliteOneRow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK(BM_FirstTapAfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SteadyTapSqliteOneRow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK(BM_SteadyTapSqliteSixRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

void BM_WholeGameHeadless(benchmark::State& state) {
  for (auto _ : state) {
    Game game(StoreKind::Slots);
    game.game->enterScreen(ScreenId::Titlescreen);
    game.game->enterScreen(ScreenId::GAME);
    game.game->progress.gamelevel = 0;
    for (int level = 0; level <= 200; ++level) {
      game.tapCorrect();
      game.headless->advanceMs(4200);
      game.tap({"greatJob", "next_photo"});
    }
    benchmark::DoNotOptimize(game.game->progress.final_score);
  }
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

int64_t bytesWrittenToDisk() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "write_bytes:") return value;
  }
  return -1;
}

// N levels played as in the steady benchmark, each tap between two markers that strace shows.
int playForSystemCalls(int levels, StoreKind kind) {
  Game game(kind);
  game.playIn();
  int64_t diskBefore = bytesWrittenToDisk();
  for (int level = 0; level < levels; ++level) {
    game.nextSample();
    ::access("zarvella-tap-begins", F_OK);
    game.tapCorrect();
    ::access("zarvella-tap-ends", F_OK);
    game.finishLevel();
  }
  ::access("zarvella-levels-end", F_OK);
  // Counted as pages are dirtied, by write calls and through mappings alike.
  std::printf("bytes bound for the disk per level played (/proc/self/io write_bytes): %.0f\n",
              double(bytesWrittenToDisk() - diskBefore) / levels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--syscalls") == 0) {
    bool sqlite = argc >= 4 && std::strcmp(argv[3], "sqlite") == 0;
    return playForSystemCalls(std::atoi(argv[2]),
                              sqlite ? StoreKind::SqliteOneRow : StoreKind::Slots);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
