/*
 * Builds one card from two sources: the bests kept on the device and, once attached, the score
 * service's client. Without a client, or while it is offline, the card is a single page of local
 * bests; otherwise page_ selects both the board and the period. Showing, tapping and new answers
 * raise version_, which tells the drawing side to ask for cardText again.
 */
#include "platform/games_service.hpp"

#include <algorithm>

#include "seam/number_text.hpp"

namespace zarvella {

GamesService::GamesService(BoardBests& local, std::function<std::string(int64_t)> dateOf)
    : local_(local), dateOf_(std::move(dateOf)) {}

// The browser opens the client only once its storage has been read, after the boot screen has
// named the boards and asked to sign in.
void GamesService::attach(ScoreClient* client) {
  client_ = client;
  if (!client_) return;
  // Replays what nameBoard and signIn noted while there was no client.
  for (const std::string& name : named_) client_->addBoard(name);
  if (signInAsked_) client_->signIn();
}

void GamesService::signIn() {
  signInAsked_ = true;
  if (client_) client_->signIn();
}

void GamesService::submit(std::string_view leaderboard, double value, int64_t wallMs) {
  // The device keeps its own bests either way: they are what the display shows offline.
  if (local_.submit(std::string(leaderboard), value, wallMs)) ++version_;
  // The client gets a whole number: 12.7 goes out as 12, while the local board is given 12.7.
  if (client_) client_->submit(std::string(leaderboard), int64_t(value));
}

void GamesService::show() {
  shown_ = true;
  page_ = 0;
  ++version_;
  if (client_) client_->refreshBoards();
}

int GamesService::pages() const {
  if (!client_ || client_->reach() == ScoreClient::Reach::Offline) return 1;
  // Two pages a board, all time and this week: 3 boards make 6 pages.
  return std::max(1, int(client_->boards().size()) * 2);
}

void GamesService::tapped(bool onClose) {
  ++version_;
  // With a single page there is nothing to turn, so a tap anywhere closes the card.
  if (onClose || pages() == 1) {
    shown_ = false;
    return;
  }
  page_ = (page_ + 1) % pages();
}

bool GamesService::pump(int64_t nowMs) {
  if (!client_) return false;
  bool changed = client_->pump(nowMs);
  // The page count can shrink under an open card: going offline on page 4 of 6 leaves one page, so
  // the display starts over at 0.
  if (page_ >= pages()) page_ = 0;
  if (changed && shown_) ++version_;
  // A change behind a closed card is not reported; show raises version_ itself when the card
  // opens.
  return changed && shown_;
}

std::string GamesService::cardText() const {
  std::string localBests;
  for (const auto& [name, best] : local_.boards()) {
    localBests += titles_.of(name) + "\n" + formatNumber(best.score) +
                  (dateOf_ ? "   (" + dateOf_(best.reachedMs) + ")" : "") + "\n\n";
  }
  if (!client_) {
    // The simulated service: the device's own bests are the boards.
    std::string text = "LEADERBOARDS\n\n" + localBests;
    if (local_.boards().empty()) text += "No scores yet: answer a question!\n\n";
    return text + "Tap anywhere to go back";
  }
  if (client_->reach() == ScoreClient::Reach::Offline) {
    std::string text = "LEADERBOARDS · OFFLINE\n\nThe other players' scores show once the game "
                       "reaches its score service again.\n\nYour best on this device:\n\n";
    text += local_.boards().empty() ? "No scores yet: answer a question!\n\n" : localBests;
    if (size_t waiting = client_->waiting())
      text += std::to_string(waiting) + (waiting == 1 ? " score waits" : " scores wait") +
              " to be sent.\n\n";
    return text + "Tap anywhere to go back";
  }
  // Even pages are all time, odd ones the week: page 5 is board 2, this week.
  size_t board = size_t(page_ / 2);
  BoardPeriod period = page_ % 2 == 0 ? BoardPeriod::AllTime : BoardPeriod::Week;
  const BoardView& view = client_->view(board, period);
  std::string text = titles_.of(client_->boards()[board]) +
                     (period == BoardPeriod::AllTime ? "\nALL TIME" : "\nTHIS WEEK") + "\n\n";
  auto line = [](const BoardLine& l) {
    std::string text = std::to_string(l.rank) + ".  " + l.name + "   " + formatNumber(double(l.value));
    return l.you ? "▶ " + text + " ◀\n" : text + "\n";
  };
  if (!view.loaded) {
    text += "Loading the board…\n\n";
  } else {
    if (view.top.empty()) text += "No scores yet: be the first!\n";
    int64_t lastShown = 0;
    for (const BoardLine& l : view.top) {
      text += line(l);
      lastShown = l.rank;
    }
    bool gap = true;
    for (const BoardLine& l : view.around) {
      if (l.rank <= lastShown) continue;
      // Dots mark skipped ranks, as when 57 follows 10. The first line printed clears gap, so they
      // come at most once.
      if (gap && l.rank > lastShown + 1) text += "···\n";
      gap = false;
      text += line(l);
      lastShown = l.rank;
    }
    text += "\n";
    if (!client_->signedIn() || !view.rank)
      text += "You have no score here yet.\n\n";
    else
      text += "You are " + client_->name() + ", number " + std::to_string(*view.rank) + ".\n\n";
  }
  bool last = page_ + 1 == pages();
  text += last ? "Tap for the first board again" : period == BoardPeriod::AllTime
                                                      ? "Tap for this week's board"
                                                      : "Tap for the next board";
  return text;
}

}  // namespace zarvella
