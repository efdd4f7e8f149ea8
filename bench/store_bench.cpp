// One correct answer saves the whole progress record 201 times (200 exchanges of the shuffle and
// the draw). This measures those 201 saves, with the durability step of the frame, against the
// usual alternatives, in one run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <string>

#include "platform/slot_store.hpp"
#include "sqlite_wal.hpp"

namespace {

using zarvella::NumberList;
using zarvella::StoreRecord;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::current_path() / "zarvella-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

StoreRecord fullRecord() {
  StoreRecord record;
  auto deck = std::make_shared<NumberList>(200);
  std::iota(deck->begin(), deck->end(), 1);
  record.put("storedmyArray", deck);
  record.put("storedLevel", 17.0);
  record.put("storedREALscore", 5230.0);
  record.put("storedfinal_score", 0.0);
  record.put("storedrategamenow", 1.0);
  record.put("storedrandomGen", 42.0);
  return record;
}

void BM_SlotStore201SavesWithCheckpoint(benchmark::State& state) {
  BenchFolder folder;
  std::string notice;
  auto store = zarvella::SlotFileStore::open(folder.path(), "zarvella", notice);
  store->record() = fullRecord();
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) store->save();
    store->makeDurable();  // the checkpoint and its sync, waited for here
  }
}
BENCHMARK(BM_SlotStore201SavesWithCheckpoint)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_SlotStore201SavesOnly(benchmark::State& state) {
  BenchFolder folder;
  std::string notice;
  auto store = zarvella::SlotFileStore::open(folder.path(), "zarvella", notice);
  store->record() = fullRecord();
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) store->save();
  }
}
BENCHMARK(BM_SlotStore201SavesOnly)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_EncodeOnly201(benchmark::State& state) {
  StoreRecord record = fullRecord();
  std::string bytes;
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) {
      zarvella::encodeRecordInto(record, bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_EncodeOnly201)->Unit(benchmark::kMillisecond);

// Each save writes a new file and renames it over the old one, without a sync.
void BM_WriteAndRename201Saves(benchmark::State& state) {
  BenchFolder folder;
  StoreRecord record = fullRecord();
  std::filesystem::path temporary = folder.path() / "zarvella.tmp";
  std::filesystem::path target = folder.path() / "zarvella.rec";
  std::string bytes;
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) {
      zarvella::encodeRecordInto(record, bytes);
      int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
      ::close(fd);
      ::rename(temporary.c_str(), target.c_str());
    }
  }
}
BENCHMARK(BM_WriteAndRename201Saves)->Unit(benchmark::kMillisecond);

// The usual embedded choice: SQLite in WAL mode, synchronous=NORMAL, one transaction per save
// writing every key of the record, one row a key.
void BM_SqliteWal201Saves(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = zarvella::bench::openWalStore(folder.path() / "zarvella.db");
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, value) VALUES(?, ?)", -1, &put,
                     nullptr);
  StoreRecord record = fullRecord();
  std::string bytes;
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) {
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      for (const auto& [key, value] : record.entries()) {
        StoreRecord one;
        one.put(key, value);
        zarvella::encodeRecordInto(one, bytes);
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_blob(put, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(put);
        sqlite3_reset(put);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteWal201Saves)->Unit(benchmark::kMillisecond);

// The same, the whole record kept as one value in one row: one statement a save.
void BM_SqliteWalOneRow201Saves(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = zarvella::bench::openWalStore(folder.path() / "zarvella.db");
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, value) VALUES('zarvella', ?)", -1, &put,
                     nullptr);
  StoreRecord record = fullRecord();
  std::string bytes;
  for (auto _ : state) {
    for (int i = 0; i < 201; ++i) {
      zarvella::encodeRecordInto(record, bytes);
      sqlite3_bind_blob(put, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
      sqlite3_step(put);
      sqlite3_reset(put);
    }
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteWalOneRow201Saves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
