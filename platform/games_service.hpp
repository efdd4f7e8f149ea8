#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/leaderboard_titles.hpp"
#include "platform/local_leaderboards.hpp"
#include "platform/score_client.hpp"

namespace zarvella {

// The games service as the desktop and the browser give it: the player's own bests kept on the
// device, the score service's client where the build names one, and the leaderboard display
// drawn over the stage, a card whose pages a tap turns and whose close button ends it.
class GamesService {
 public:
  // dateOf, where given, words the time a local best was reached.
  GamesService(BoardBests& local, std::function<std::string(int64_t)> dateOf = {});

  // The score service's client (it outlives this), or none for the simulated service.
  void attach(ScoreClient* client);

  void signIn();
  void submit(std::string_view leaderboard, double value, int64_t wallMs);
  void show();
  void nameBoard(std::string_view leaderboard, std::string_view title) {
    titles_.name(leaderboard, title);
    named_.emplace_back(leaderboard);
    if (client_) client_->addBoard(std::string(leaderboard));
  }
  const LeaderboardTitles& titles() const { return titles_; }

  bool shown() const { return shown_; }
  // Whether the card has pages to turn, and so a close button of its own.
  bool turnsPages() const { return pages() > 1; }
  // A tap on the card: on its close button it ends the display, elsewhere it turns the page.
  void tapped(bool onClose);
  void close() {
    shown_ = false;
    ++version_;
  }
  // The card's text as it stands.
  std::string cardText() const;
  // Each frame: the client's answers in and its requests out. Returns whether the card changed.
  bool pump(int64_t nowMs);
  // Changes whenever what the card shows may have changed.
  uint64_t version() const { return version_; }

 private:
  int pages() const;

  BoardBests& local_;
  std::function<std::string(int64_t)> dateOf_;
  ScoreClient* client_ = nullptr;
  LeaderboardTitles titles_;
  std::vector<std::string> named_;
  bool signInAsked_ = false;
  bool shown_ = false;
  int page_ = 0;
  uint64_t version_ = 0;
};

}  // namespace zarvella
