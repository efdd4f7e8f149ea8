// The correct-answer tap as the game runs it: the four handlers of the correct button with the
// shuffle's 200 saves and the draw's, then the frame's durability step; against the same tap
// with the progress store swapped for an SQLite-backed one (WAL, synchronous=NORMAL). Also a
// whole game of 201 levels on the headless platform.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/content.hpp"
#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "platform/dir_content.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

using namespace zarvella;

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::current_path() / "zarvella-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// The progress store kept in SQLite: one row a key, one transaction a save.
class SqliteStore final : public ProgressStore, public ProgressStores {
 public:
  explicit SqliteStore(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value BLOB);",
                 nullptr, nullptr, nullptr);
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
  void save() override {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : record_.entries()) {
      StoreRecord one;
      one.put(key, value);
      encodeRecordInto(one, bytes_);
      sqlite3_bind_text(put_, 1, key.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_blob(put_, 2, bytes_.data(), static_cast<int>(bytes_.size()), SQLITE_TRANSIENT);
      sqlite3_step(put_);
      sqlite3_reset(put_);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  StoreRecord record_;
  std::string bytes_;
};

GameContent content() {
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  return std::move(*loadContent(source));
}

// The game on its game screen, the store on disk or in SQLite.
struct TapBench {
  explicit TapBench(bool sqlite) : folder(freshFolder()) {
    HeadlessOptions options;
    options.contentFolder = ZARVELLA_CONTENT_DIR;
    options.dataFolder = folder;
    headless = std::make_unique<HeadlessPlatform>(options);
    Platform& p = headless->platform();
    if (sqlite) sqliteStore = std::make_unique<SqliteStore>(folder / "zarvella.db");
    ProgressStores& stores = sqlite ? static_cast<ProgressStores&>(*sqliteStore) : p.stores;
    platform = std::make_unique<Platform>(Platform{p.timers, p.tweens, p.random, stores, p.log,
                                                   p.content, p.sound, p.system, p.opener, p.ads,
                                                   p.games, p.display});
    game = std::make_unique<GameRoot>(*platform, content());
    headless->attach(*game);
    game->start();
    game->enterScreen(ScreenId::Titlescreen);
    game->enterScreen(ScreenId::GAME);
    headless->clearTrace();
  }
  ~TapBench() {
    game.reset();
    headless.reset();
    sqliteStore.reset();
    std::filesystem::remove_all(folder);
  }
  void tapCorrect() {
    auto [x, y] = stageCentre(*game->findOnScreen({"variante", "varianta_corecta"}));
    game->tapped(x, y);
    headless->stores().checkpointAll();  // the durability step of the frame
  }
  void refill() {
    *game->myArray = freshDeck();
    headless->clearTrace();
  }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessPlatform> headless;
  std::unique_ptr<SqliteStore> sqliteStore;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GameRoot> game;
};

double percentile99(const std::vector<double>& samples) {
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
}

void correctTap(benchmark::State& state, bool sqlite) {
  TapBench bench(sqlite);
  for (auto _ : state) {
    state.PauseTiming();
    bench.refill();  // a full deck: 200 exchanges each time
    state.ResumeTiming();
    bench.tapCorrect();
  }
}

void BM_CorrectTapSlotStore(benchmark::State& state) {
  correctTap(state, false);
}
void BM_CorrectTapSqliteStore(benchmark::State& state) {
  correctTap(state, true);
}

// Each tap is one sample, so the median and the 99th percentile come from 400 taps.
void tapSamples(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1)
      ->Repetitions(400)
      ->ComputeStatistics("p99", percentile99)
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_CorrectTapSlotStore)->Apply(tapSamples);
BENCHMARK(BM_CorrectTapSqliteStore)->Apply(tapSamples);

void BM_WholeGameHeadless(benchmark::State& state) {
  for (auto _ : state) {
    TapBench bench(false);
    bench.game->gamelevel = 0;
    for (int level = 0; level <= 200; ++level) {
      bench.tapCorrect();
      bench.headless->advanceMs(4200);
      auto [x, y] = stageCentre(*bench.game->findOnScreen({"greatJob", "next_photo"}));
      bench.game->tapped(x, y);
    }
    benchmark::DoNotOptimize(bench.game->final_score);
  }
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
