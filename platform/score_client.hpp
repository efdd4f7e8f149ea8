#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zarvella {

// One request to the score service, and what came back. Status 0: no answer at all (the
// network, or the service, is down).
struct ScoreRequest {
  uint64_t id = 0;
  bool read = false;  // a board's read: it may travel beside the submissions
  std::string method;
  std::string path;
  std::string body;
};
struct ScoreAnswer {
  uint64_t id = 0;
  int status = 0;
  std::string body;
  double retryAfterSeconds = 0;
};

// How requests travel, off the frame: a worker thread on the desktop, fetch in the browser.
class ScoreLink {
 public:
  virtual void send(ScoreRequest request) = 0;
  // The answers that came back since the last call, in any order.
  virtual std::vector<ScoreAnswer> answers() = 0;

 protected:
  ~ScoreLink() = default;
};

// Where the player's sign-in and the scores not yet acknowledged are kept beside the progress:
// a file of the data folder, a value of the browser's storage. Kept at once, at every change.
class ScoreKeep {
 public:
  virtual void keep(const std::string& text) = 0;

 protected:
  ~ScoreKeep() = default;
};

// A line of a board as the display shows it.
struct BoardLine {
  int64_t rank = 0;
  std::string name;
  int64_t value = 0;
  bool you = false;
};

// One view of a board: its top entries and the player's own with its neighbours.
struct BoardView {
  bool loaded = false;
  std::vector<BoardLine> top;
  std::vector<BoardLine> around;  // empty where the player has no entry
  std::optional<int64_t> rank;
};

enum class BoardPeriod { AllTime, Week };

// Why the score service's address cannot be used, or empty where it can: https://, or http://
// to this machine alone (the token would cross any other network in the clear).
std::string scoresAddressFault(const std::string& address);

// The game's client of the score service. It never waits: a score goes into the outbox, which
// is kept at once; the outbox is sent in order, one submission at a time (the service's bounds
// depend on the order), each with its own id, retried with a growing delay while the service
// cannot be reached, and dropped only once the service acknowledged it or refused it for good.
// Everything runs on the game's thread, from pump() at each frame; only the link's requests
// travel elsewhere.
class ScoreClient {
 public:
  ScoreClient(ScoreLink& link, ScoreKeep& keep, uint64_t seed);

  // A leaderboard the game names, in the display's order; the service's board of that name.
  void addBoard(const std::string& name);

  // What was kept last time (where names the file or value, for the message); returns what was
  // wrong with it, or empty. A broken line is passed over; the rest is kept.
  std::string load(std::string_view kept, const std::string& where);

  void signIn();
  void submit(const std::string& board, int64_t value);
  // The display is up: its boards are read afresh.
  void refreshBoards();
  // Takes the answers in and sends what is due. Returns whether the boards' views changed.
  bool pump(int64_t nowMs);

  enum class Reach { Unknown, Online, Offline };
  Reach reach() const { return reach_; }
  const std::vector<std::string>& boards() const { return boards_; }
  const BoardView& view(size_t board, BoardPeriod period) const;
  bool signedIn() const { return !player_.empty(); }
  const std::string& name() const { return name_; }
  size_t waiting() const { return outbox_.size(); }

  std::function<void(const std::string&)> log = [](const std::string&) {};

  // The kept text of the client as it stands.
  std::string keptText() const;

 private:
  struct Pending {
    std::string submission;
    std::string board;
    int64_t value = 0;
  };
  enum class Sent { Register, Submit, Top, Around };
  struct InFlight {
    Sent what;
    size_t board = 0;
    BoardPeriod period = BoardPeriod::AllTime;
  };

  void keepNow();
  void sendDue(int64_t nowMs);
  void failed(int64_t nowMs, double retryAfterSeconds);
  void answered(const ScoreAnswer& answer, const InFlight& sent, int64_t nowMs);
  bool readView(const ScoreAnswer& answer, const InFlight& sent);
  void sendReads();
  uint64_t send(ScoreRequest request, InFlight what);

  ScoreLink& link_;
  ScoreKeep& keep_;
  std::vector<std::string> boards_;
  std::mt19937_64 random_;

  std::string player_, token_, name_;
  std::string prefix_;  // of this device's submission ids
  uint64_t made_ = 0;
  std::deque<Pending> outbox_;

  bool wantSignIn_ = false;
  bool sending_ = false;  // a registration or a submission is on its way
  int failures_ = 0;
  int64_t nextTryMs_ = 0;
  uint64_t lastId_ = 0;
  std::map<uint64_t, InFlight> inFlight_;
  std::vector<BoardView> views_;  // board * 2 + period
  Reach reach_ = Reach::Unknown;
  int readsOut_ = 0;
  bool readsFailed_ = false;
};

}  // namespace zarvella
