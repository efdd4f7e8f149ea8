// The desktop's client of the score service against the real service: scores made while the
// service is down wait in the outbox on disk and arrive once it is up, each counted once, also
// when the service is killed while they travel and when the game itself was killed with scores
// in its outbox; the display then shows the boards as the service ranks them.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/folder_scores.hpp"
#include "platform/games_service.hpp"
#include "tests/scores/redis_server.hpp"
#include "tests/scores/service_process.hpp"
#include "tests/unit/temp_folder.hpp"

namespace zarvella {
namespace {

using Clock = std::chrono::steady_clock;
const std::string kStreak = "zarvella-streak";
const std::string kTotal = "zarvella-total-score";

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

// The service on a fixed port of 127.0.0.1 with its boards in a SQLite file of the test's own,
// started and stopped (or killed) as the test says.
class Service {
 public:
  Service()
      : port_(scores::testing::freeFixedPort(unsigned(::getpid()) * 31u)),
        process_(ZARVELLA_SCORES_BINARY,
                 {"--port", std::to_string(port_), "--db", (folder_.path() / "scores.db").string(),
                  "--threads", "4"}) {}

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void start() {
    process_.start();
    httplib::Client client("127.0.0.1", port_);
    for (int i = 0; i < 5000; ++i) {
      if (auto answer = client.Get("/v1/health"); answer && answer->status == 200) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the service did not start";
  }
  void kill() { process_.kill(); }
  void stop() { process_.kill(SIGTERM); }

  // The players' counts as the service keeps them: how many streak submissions (right answers)
  // it counted for each, and how many submissions it counted in all. Read with the service
  // stopped.
  int64_t countedRightAnswers() { return scalar("SELECT COALESCE(SUM(right_answers), 0) FROM players"); }
  int64_t countedSubmissions() { return scalar("SELECT COUNT(*) FROM seen"); }

 private:
  int64_t scalar(const char* query) {
    sqlite3* db = nullptr;
    int64_t value = -1;
    if (sqlite3_open_v2((folder_.path() / "scores.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
  }

  testing::TempFolder folder_;
  int port_;
  scores::testing::ServiceProcess process_;
};

// The game's side: the client on its data folder, pumped as the frames would.
struct Game {
  Game(const std::filesystem::path& folder, const std::string& address)
      : scores(folder, address, 7), games(bests) {
    games.nameBoard(kStreak, "Longest streak");
    games.nameBoard(kTotal, "Total score");
    games.attach(&scores.client());
    scores.client().log = [this](const std::string& line) { log += line + "\n"; };
  }
  // Frames until the condition holds, at most the seconds given.
  bool runUntil(const std::function<bool()>& done, int seconds) {
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      games.pump(nowMs());
      scores.syncWritten();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void frames(int milliseconds) {
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
      games.pump(nowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The right answers of a level run: the streak of each, and the total after it.
  void play(int rightAnswers, int firstStreak = 1) {
    for (int i = 0; i < rightAnswers; ++i) {
      games.submit(kStreak, firstStreak + i, 0);
      games.submit(kTotal, 100.0 * (firstStreak + i), 0);
    }
  }

  BoardBests bests;
  FolderScores scores;
  GamesService games;
  std::string log;
};

TEST(ScoreOutbox, ScoresMadeWhileTheServiceIsDownArriveOnceItIsUpEachCountedOnce) {
  testing::TempFolder data;
  Service service;
  {
    Game game(data.path(), service.address());
    game.games.signIn();
    game.play(12);
    game.frames(1500);  // the service is down: nothing leaves the outbox
    EXPECT_EQ(game.scores.client().waiting(), 24u);
    EXPECT_FALSE(game.scores.client().signedIn());
    EXPECT_EQ(game.scores.client().reach(), ScoreClient::Reach::Offline);
    EXPECT_NE(game.games.cardText().find("OFFLINE"), std::string::npos);
  }
  // The game closed and started again, still offline, then the service comes up: the outbox,
  // kept on disk, drains; the service is killed once while submissions travel, so that some
  // answers are lost and their submissions sent again.
  Game game(data.path(), service.address());
  EXPECT_EQ(game.scores.client().waiting(), 24u);
  service.start();
  ASSERT_TRUE(game.runUntil([&] { return game.scores.client().waiting() < 14; }, 30)) << game.log;
  service.kill();
  game.play(3, 13);
  game.frames(300);
  service.start();
  ASSERT_TRUE(game.runUntil([&] { return game.scores.client().waiting() == 0; }, 90)) << game.log;
  EXPECT_EQ(game.log.find("refused"), std::string::npos) << game.log;

  // The display: the player's bests on both views of both boards.
  game.games.show();
  ASSERT_TRUE(game.runUntil(
      [&] { return game.scores.client().view(1, BoardPeriod::Week).rank.has_value(); }, 10));
  std::string card = game.games.cardText();
  EXPECT_NE(card.find("ALL TIME"), std::string::npos) << card;
  EXPECT_NE(card.find("▶ 1.  " + game.scores.client().name() + "   15 ◀"), std::string::npos)
      << card;
  game.games.tapped(false);
  EXPECT_NE(game.games.cardText().find("THIS WEEK"), std::string::npos);
  game.games.tapped(false);
  EXPECT_NE(game.games.cardText().find("1500"), std::string::npos) << game.games.cardText();

  service.stop();
  EXPECT_EQ(service.countedRightAnswers(), 15);  // each streak submission counted once
  EXPECT_EQ(service.countedSubmissions(), 30);
}

TEST(ScoreOutbox, ScoresOfAGameKilledBeforeSendingThemAreSentAfterTheNextStart) {
  testing::TempFolder data;
  Service service;
  pid_t child = ::fork();
  if (child == 0) {
    // The game, offline, makes its scores and is killed without any chance to close.
    Game game(data.path(), service.address());
    game.play(5);
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The file holds the player's token: its owner's alone.
  auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
  EXPECT_EQ(std::filesystem::status(data.path() / "scores.slots").permissions() & others,
            std::filesystem::perms::none);
  service.start();
  Game game(data.path(), service.address());
  EXPECT_EQ(game.scores.client().waiting(), 10u);
  ASSERT_TRUE(game.runUntil([&] { return game.scores.client().waiting() == 0; }, 30)) << game.log;
  service.stop();
  EXPECT_EQ(service.countedRightAnswers(), 5);
  EXPECT_EQ(service.countedSubmissions(), 10);
}

TEST(ScoreOutbox, AScoreTheServiceRefusesForGoodLeavesTheOutboxAndTheRestGoOn) {
  testing::TempFolder data;
  Service service;
  service.start();
  Game game(data.path(), service.address());
  game.games.submit(kStreak, 7, 0);  // no streak starts at 7: out of the game's bounds
  game.play(2);
  ASSERT_TRUE(game.runUntil([&] { return game.scores.client().waiting() == 0; }, 30)) << game.log;
  EXPECT_NE(game.log.find("refused zarvella-streak 7 (422"), std::string::npos) << game.log;
  service.stop();
  EXPECT_EQ(service.countedRightAnswers(), 2);
}

TEST(ScoreOutbox, ADamagedOutboxFileIsKeptAsideAndNamed) {
  testing::TempFolder data;
  {
    std::ofstream(data.path() / "scores.slots") << std::string(8192, 'x');
  }
  Service service;
  Game game(data.path(), service.address());
  EXPECT_NE(game.scores.notice().find("scores.slots: no intact copy of the scores to send"),
            std::string::npos)
      << game.scores.notice();
  EXPECT_TRUE(std::filesystem::exists(data.path() / "scores.slots.damaged-1"));
}

}  // namespace
}  // namespace zarvella

namespace zarvella {
namespace {

// The token travels with every submission: in the clear only to this machine.
TEST(ScoreAddress, HttpsOrThisMachineAlone) {
  struct Case {
    const char* address;
    bool usable;
  };
  for (const Case& c : {Case{"https://scores.example.com", true},
                        Case{"https://scores.example.com:8443/", true},
                        Case{"http://127.0.0.1:8081", true}, Case{"http://localhost:8081", true},
                        Case{"http://[::1]:8081", true}, Case{"http://scores.example.com", false},
                        Case{"http://10.0.0.5:8081", false}, Case{"http://127.example.com", false},
                        Case{"ftp://127.0.0.1", false}, Case{"https://", false},
                        Case{"https://a b", false}, Case{"scores.example.com", false}}) {
    EXPECT_EQ(scoresAddressFault(c.address).empty(), c.usable) << c.address;
  }
}

}  // namespace
}  // namespace zarvella
