#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/slot_text.hpp"

namespace zarvella {

// The player's own best score of each leaderboard with the time it was reached: the boards of
// the simulated games service, and what the display shows while the score service cannot be
// reached. Kept as lines of name, score and time.
class BoardBests {
 public:
  struct Best {
    double score = 0;
    int64_t reachedMs = 0;  // on the platform's clock
  };

  // Keeps the score if it beats the leaderboard's best; returns whether it did.
  bool submit(const std::string& leaderboard, double score, int64_t nowMs);
  const std::map<std::string, Best>& boards() const { return boards_; }

  std::string lines() const;
  // Reads lines as lines() writes them; a broken line is passed over and named in the return.
  std::string readLines(std::string_view text, const std::string& fileName);

 protected:
  std::map<std::string, Best> boards_;
  bool changed_ = false;  // since the last write
};

// The boards in a small file of the data folder.
//
// A submitted score is kept in memory at once; the file is written at most once a frame, at the
// frame's end, into the older of its two slots (a copy into a mapping, no system call), and that
// write is synced at the next frame's end, or before the next write, whichever comes first. So a
// kill at any instant leaves the boards of the last frame's end, a power loss the old boards or
// the new ones, and the frame of a correct answer carries no sync of its own for them.
class LocalLeaderboards : public BoardBests {
 public:
  // Reads the boards of the data folder, from the file of an older version when there is no
  // other.
  explicit LocalLeaderboards(std::filesystem::path folder);
  ~LocalLeaderboards();
  LocalLeaderboards(const LocalLeaderboards&) = delete;
  LocalLeaderboards& operator=(const LocalLeaderboards&) = delete;

  // What reading the file found wrong, or empty.
  const std::string& notice() const { return notice_; }

  // The frame's end: syncs the write of the frame before, writes what changed in this one.
  void writeChanges();
  // Writes what changed and syncs it (the app going to the background, or its end).
  void makeDurable();

  std::filesystem::path slotsPath() const { return file_.path(); }
  // The file of the first version: lines of name, score and time, read when there is no other.
  std::filesystem::path firstFormatPath() const { return folder_ / "leaderboards.txt"; }

 private:
  std::filesystem::path folder_;
  SlotText file_;
  std::string notice_;
};

}  // namespace zarvella
