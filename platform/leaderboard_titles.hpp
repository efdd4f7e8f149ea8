#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zarvella {

// The words a leaderboard display titles each leaderboard with, as the game names them.
class LeaderboardTitles {
 public:
  void name(std::string_view leaderboard, std::string_view title) {
    titles_.insert_or_assign(std::string(leaderboard), std::string(title));
  }
  // The title, or the leaderboard's identifier where the game gave it none.
  std::string of(std::string_view leaderboard) const {
    auto found = titles_.find(leaderboard);
    return found == titles_.end() ? std::string(leaderboard) : found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> titles_;
};

}  // namespace zarvella
