#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace zarvella {

// The simulated games service keeps its leaderboards in a small file of the data folder: the
// best score of each leaderboard with the time it was reached.
class LocalLeaderboards {
 public:
  struct Best {
    double score = 0;
    int64_t reachedMs = 0;  // on the platform's clock
  };

  explicit LocalLeaderboards(std::filesystem::path file);
  // Keeps the score if it beats the leaderboard's best; returns whether it did.
  bool submit(const std::string& leaderboard, double score, int64_t nowMs);
  const std::map<std::string, Best>& boards() const { return boards_; }
  // What reading the file found wrong, or empty.
  const std::string& notice() const { return notice_; }

 private:
  void write() const;

  std::filesystem::path file_;
  std::map<std::string, Best> boards_;
  std::string notice_;
};

}  // namespace zarvella
