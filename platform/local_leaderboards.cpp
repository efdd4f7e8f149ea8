#include "platform/local_leaderboards.hpp"

#include <fstream>
#include <sstream>

#include "seam/number_text.hpp"

namespace zarvella {

LocalLeaderboards::LocalLeaderboards(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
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
        notice_ = file_.filename().string() + ":" + std::to_string(number) +
                  ": not a leaderboard line; passed over";
      continue;
    }
    boards_[line.substr(0, first)] = {*score, *reached};
  }
}

bool LocalLeaderboards::submit(const std::string& leaderboard, double score, int64_t nowMs) {
  auto found = boards_.find(leaderboard);
  if (found != boards_.end() && found->second.score >= score) return false;
  boards_[leaderboard] = {score, nowMs};
  write();
  return true;
}

void LocalLeaderboards::write() const {
  std::filesystem::path temporary = file_.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& [name, best] : boards_) {
      out << name << '\t' << formatNumber(best.score) << '\t' << best.reachedMs << '\n';
    }
    if (!out) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file_, error);
}

}  // namespace zarvella
