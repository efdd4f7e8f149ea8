#include "platform/local_leaderboards.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/record_frame.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

LocalLeaderboards::LocalLeaderboards(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / "leaderboards.slots", SlotWrites::MappedAndSync) {
  readSlots();
}

LocalLeaderboards::~LocalLeaderboards() {
  makeDurable();
  if (folderFd_ >= 0) ::close(folderFd_);
}

void LocalLeaderboards::readSlots() {
  SlotFile::Contents contents = file_.read();
  if (contents.newest) {
    generation_ = contents.newest->generation;
    readLines(contents.newest->payload, file_.path().filename().string());
    return;
  }
  if (contents.exists) {
    // Neither slot intact: keep the file for whoever wants to look, and say so.
    std::string name = file_.path().filename().string();
    std::string aside;
    std::error_code error;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
      aside = file_.path().string() + ".damaged-" + std::to_string(number);
    }
    file_.forget();
    bool moved = ::rename(file_.path().c_str(), aside.c_str()) == 0;
    writable_ = moved;  // never written over where it could not be moved aside
    notice_ = name + ": no intact copy of the boards (" +
              (contents.error.empty() ? "both slots damaged" : contents.error) + "); " +
              (moved ? "kept aside as " + std::filesystem::path(aside).filename().string()
                     : "left in place") +
              (moved ? "; starting from the older file or afresh"
                     : "; the boards are kept in memory only");
  }
  std::ifstream first(firstFormatPath(), std::ios::binary);
  if (!first) return;
  std::ostringstream text;
  text << first.rdbuf();
  readLines(text.str(), firstFormatPath().filename().string());
  changed_ = !boards_.empty();  // into the new file at the first frame's end
}

void LocalLeaderboards::readLines(std::string_view text, const std::string& fileName) {
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    size_t first = line.find('\t');
    size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    std::optional<double> score = second == std::string::npos
                                      ? std::nullopt
                                      : parseReal(line.substr(first + 1, second - first - 1));
    std::optional<int64_t> reached =
        second == std::string::npos
            ? std::nullopt
            : parseWhole(line.substr(second + 1), 0, INT64_C(999999999999999999));
    if (!score || !reached || first == 0) {
      if (notice_.empty())
        notice_ = fileName + ":" + std::to_string(number) + ": not a leaderboard line; passed over";
      continue;
    }
    boards_[line.substr(0, first)] = {*score, *reached};
  }
}

bool LocalLeaderboards::submit(const std::string& leaderboard, double score, int64_t nowMs) {
  auto found = boards_.find(leaderboard);
  if (found != boards_.end() && found->second.score >= score) return false;
  boards_[leaderboard] = {score, nowMs};
  changed_ = true;
  return true;
}

std::string LocalLeaderboards::lines() const {
  std::string text;
  for (const auto& [name, best] : boards_) {
    text += name + '\t' + formatNumber(best.score) + '\t' + std::to_string(best.reachedMs) + '\n';
  }
  return text;
}

bool LocalLeaderboards::openFolder() {
  if (folderFd_ >= 0) return true;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return folderFd_ >= 0;
}

void LocalLeaderboards::writeChanges() {
  // The slot about to be written may be the only copy on the disk until the other is synced.
  if (unsynced_) unsynced_ = !file_.sync();
  if (!changed_ || !writable_) return;
  changed_ = false;  // a write that fails is tried again at the next change, not every frame
  if (!openFolder()) return;
  buildFrame(generation_ + 1, lines(), frame_);
  if (!file_.write(frame_, generation_ + 1, folderFd_)) return;
  generation_ += 1;
  unsynced_ = true;
}

void LocalLeaderboards::makeDurable() {
  writeChanges();
  if (unsynced_) unsynced_ = !file_.sync();
}

}  // namespace zarvella
