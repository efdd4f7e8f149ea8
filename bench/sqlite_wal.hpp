#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace zarvella::bench {

// SQLite opened as a careful embedded user would open it for a small store: WAL journal,
// synchronous=NORMAL, one table of keys and values.
inline sqlite3* openWalStore(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value BLOB);",
               nullptr, nullptr, nullptr);
  return db;
}

}  // namespace zarvella::bench
