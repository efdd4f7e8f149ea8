#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarvella::scores {

// One prepared statement; values reach it only as bound parameters.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  // Runs one step: true while it gives a row.
  bool step();
  std::int64_t integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;
  // Ready for the next run with new parameters.
  void reset();

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// One connection to the boards' file, in WAL mode.
class Database {
 public:
  Database(const std::filesystem::path& file, bool fullSync);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(const char* sql);
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace zarvella::scores
