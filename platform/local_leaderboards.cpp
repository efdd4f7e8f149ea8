/*
 * Keeps the best score of each leaderboard in memory and carries it to and from storage as
 * tab-separated lines. submit() only marks a change; writeChanges(), called at a frame's end,
 * turns the boards into text with lines() and hands it to the slot file, and makeDurable() also
 * syncs that write. On construction the boards come back through readLines(), from the slot file
 * or else from the older text file.
 */
#include "platform/local_leaderboards.hpp"

#include <fstream>
#include <optional>
#include <sstream>

#include "seam/number_text.hpp"

namespace zarvella {

// An equal score does not count as better, so the time the best was first reached stays: 500 after
// 500 returns false and writes nothing.
bool BoardBests::submit(const std::string& leaderboard, double score, int64_t nowMs) {
  auto found = boards_.find(leaderboard);
  if (found != boards_.end() && found->second.score >= score) return false;
  boards_[leaderboard] = {score, nowMs};
  changed_ = true;
  return true;
}

std::string BoardBests::lines() const {
  std::string text;
  for (const auto& [name, best] : boards_) {
    text += name + '\t' + formatNumber(best.score) + '\t' + std::to_string(best.reachedMs) + '\n';
  }
  return text;
}

// Returns a notice for the first broken line only, though later ones are passed over too. A last
// line without a newline is still read, and a name that occurs twice takes its later line,
// whichever score is higher.
std::string BoardBests::readLines(std::string_view text, const std::string& fileName) {
  std::string notice;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    size_t first = line.find('\t');
    // With no first tab there is no second either, and both fields below then come out as none.
    size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    std::optional<double> score = second == std::string::npos
                                      ? std::nullopt
                                      : parseReal(line.substr(first + 1, second - first - 1));
    std::optional<int64_t> reached =
        second == std::string::npos
            ? std::nullopt
            : parseWhole(line.substr(second + 1), 0, INT64_C(999999999999999999));
    if (!score || !reached || first == 0) {
      if (notice.empty())
        notice = fileName + ":" + std::to_string(number) + ": not a leaderboard line; passed over";
      continue;
    }
    boards_[line.substr(0, first)] = {*score, *reached};
  }
  return notice;
}

// file_ is built from the member folder_, which is declared before it, as the parameter has been
// moved from by then. A notice from the slot file itself goes before one about a broken line.
LocalLeaderboards::LocalLeaderboards(std::filesystem::path folder)
    : folder_(std::move(folder)),
      file_(folder_ / "leaderboards.slots", "the boards", "starting from the older file or afresh") {
  notice_ = file_.notice();
  if (file_.read()) {
    std::string broken = readLines(*file_.read(), file_.path().filename().string());
    if (notice_.empty()) notice_ = broken;
    return;
  }
  std::ifstream first(firstFormatPath(), std::ios::binary);
  if (!first) return;
  std::ostringstream text;
  text << first.rdbuf();
  std::string broken = readLines(text.str(), firstFormatPath().filename().string());
  if (notice_.empty()) notice_ = broken;
  changed_ = !boards_.empty();  // into the new file at the first frame's end
}

LocalLeaderboards::~LocalLeaderboards() { makeDurable(); }

void LocalLeaderboards::writeChanges() {
  file_.syncWritten();
  if (!changed_) return;
  changed_ = false;  // a write that fails is tried again at the next change, not every frame
  file_.write(lines());
}

// writeChanges() syncs the write of the frame before; the second sync is for the one it may just
// have made.
void LocalLeaderboards::makeDurable() {
  writeChanges();
  file_.syncWritten();
}

}  // namespace zarvella
