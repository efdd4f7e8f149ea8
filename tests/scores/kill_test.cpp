// The score service killed with SIGKILL at random instants while clients submit (on Redis,
// every tenth kill is of redis-server instead): after every restart, every submission it
// acknowledged is on the board. Clients behave as the game's
// outbox does: a submission that got no answer is sent again, with its own id, until one comes.
//   zarvella_scores_kill_test SERVICE sqlite|redis|redis-split KILLS
// Every kill is made however long it takes (a sanitized build restarts slower); CTest's
// timeout is what stops a trial that hangs.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "tests/scores/redis_server.hpp"
#include "tests/scores/service_process.hpp"
#include "tests/unit/temp_folder.hpp"

namespace {

using nlohmann::json;
namespace testing = zarvella::scores::testing;

const std::string kStreak = "zarvella-streak";
const std::string kTotal = "zarvella-total-score";
constexpr int kClients = 4;
constexpr int kPlayersPerClient = 4;

// One player as the game would play it: a streak that rises and falls back, a total that
// grows, each submission sent until answered.
struct Player {
  std::string id;
  std::string token;
  int rightAnswers = 0;
  int streak = 0;
  int made = 0;
  std::optional<json> pending;
  int ackedStreak = 0;  // the best acknowledged
  int ackedTotal = 0;
};

json nextSubmission(Player& p) {
  ++p.made;
  json body = {
      {"player", p.id}, {"token", p.token}, {"submission", "kill-test-" + std::to_string(p.made)}};
  if (p.made % 2 == 1) {
    p.streak = p.streak >= 30 ? 1 : p.streak + 1;  // now and then a wrong answer
    ++p.rightAnswers;
    body["board"] = kStreak;
    body["value"] = p.streak;
  } else {
    body["board"] = kTotal;
    body["value"] = std::min(100 * p.rightAnswers, 110'550);  // the highest total a game allows
  }
  return body;
}

// The player's pending submission was answered: its value is now one the board must show.
void acknowledge(Player& p) {
  const int value = (*p.pending)["value"];
  if ((*p.pending)["board"] == kStreak)
    p.ackedStreak = std::max(p.ackedStreak, value);
  else
    p.ackedTotal = std::max(p.ackedTotal, value);
  p.pending.reset();
}

std::unique_ptr<httplib::Client> clientOf(int port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_connection_timeout(0, 200'000);
  client->set_read_timeout(2, 0);
  return client;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zarvella_scores_kill_test SERVICE sqlite|redis|redis-split KILLS\n";
    return 2;
  }
  const std::string engine = argv[2];
  const int kills = std::atoi(argv[3]);
  zarvella::testing::TempFolder folder;
  std::optional<testing::RedisServer> redis;
  const int port = testing::freeFixedPort(unsigned(::getpid()));
  std::vector<std::string> args{
      "--port", std::to_string(port), "--threads", "8", "--address-rate", "0", "--player-rate",
      "0",      "--register-rate",    "0"};
  if (engine.starts_with("redis")) {
    redis.emplace();
    args.insert(args.end(), {"--engine", "redis", "--redis", redis->address(), "--redis-slots",
                             engine == "redis-split" ? "split" : "one"});
  } else {
    args.insert(args.end(), {"--db", (folder.path() / "scores.db").string()});
  }
  testing::ServiceProcess service(argv[1], args);
  std::mt19937 random(20261225);
  auto waitUntilServing = [&] {
    auto client = clientOf(port);
    for (int i = 0; i < 5000; ++i) {
      if (auto answer = client->Get("/v1/health"); answer && answer->status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };

  service.start();
  if (!waitUntilServing()) {
    std::cerr << "FAIL: the service did not start\n";
    return 1;
  }
  std::vector<Player> players(kClients * kPlayersPerClient);
  {
    auto client = clientOf(port);
    for (Player& p : players) {
      auto answer = client->Post("/v1/players", "{}", "application/json");
      if (!answer || answer->status != 201) {
        std::cerr << "FAIL: registration\n";
        return 1;
      }
      const json body = json::parse(answer->body);
      p.id = body["player"];
      p.token = body["token"];
    }
  }

  std::mutex acked;  // guards the players' acknowledged bests, read by the checks
  std::atomic<bool> stop = false;
  std::atomic<long> sent = 0, acknowledged = 0, replayed = 0, failures = 0;
  auto play = [&](int first) {
    auto client = clientOf(port);
    while (!stop) {
      for (int i = first; i < first + kPlayersPerClient && !stop; ++i) {
        Player& p = players[std::size_t(i)];
        if (!p.pending) p.pending = nextSubmission(p);
        ++sent;
        auto answer = client->Post("/v1/scores", p.pending->dump(), "application/json");
        if (!answer || answer->status == 503) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;  // no answer, or no database: sent again later, the same submission
        }
        const json body = json::parse(answer->body, nullptr, false);
        if (answer->status != 200) {
          std::cerr << "FAIL: " << answer->status << " " << answer->body;
          ++failures;
          stop = true;
          return;
        }
        if (body["outcome"] == "replayed") ++replayed;
        std::lock_guard lock(acked);
        acknowledge(p);
        ++acknowledged;
      }
    }
  };
  // Every acknowledged best of one player is on its boards.
  auto onTheBoards = [&](const Player& p, httplib::Client& client) {
    int streak, total;
    {
      std::lock_guard lock(acked);
      streak = p.ackedStreak;
      total = p.ackedTotal;
    }
    for (auto [board, least] : {std::pair{kStreak, streak}, std::pair{kTotal, total}}) {
      if (least == 0) continue;
      auto answer = client.Get(("/v1/boards/" + board + "/players/" + p.id + "?span=0").c_str());
      if (!answer) return false;
      const json body = json::parse(answer->body, nullptr, false);
      if (!body["value"].is_number() || body["value"].get<int>() < least) {
        std::cerr << "FAIL: " << board << " of " << p.id << " shows " << body["value"]
                  << ", acknowledged " << least << "\n";
        return false;
      }
    }
    return true;
  };

  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) clients.emplace_back(play, c * kPlayersPerClient);
  int done = 0;
  bool ok = true;
  while (done < kills && !stop) {
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15'000));
    ++done;
    if (redis && done % 10 == 0) {
      redis->killAndRestart();  // the database this time: its append-only file must hold
    } else {
      service.kill();
      service.start();
    }
    if (!waitUntilServing()) {
      std::cerr << "FAIL: the service did not start again after kill " << done << "\n";
      ok = false;
      break;
    }
    auto checker = clientOf(port);
    if (!onTheBoards(players[random() % players.size()], *checker)) {
      ok = false;
      break;
    }
  }
  stop = true;
  for (std::thread& t : clients) t.join();

  // The last submissions left unanswered are sent until answered, then every player is checked.
  auto client = clientOf(port);
  for (Player& p : players)
    while (ok && p.pending) {
      auto answer = client->Post("/v1/scores", p.pending->dump(), "application/json");
      if (!answer || answer->status != 200) {
        std::cerr << "FAIL: a last submission was not taken\n";
        ok = false;
        break;
      }
      acknowledge(p);
    }
  for (const Player& p : players) ok = ok && onTheBoards(p, *client);
  service.kill();

  std::cout << engine << ": " << done << " kills, " << sent << " submissions sent, " << acknowledged
            << " acknowledged, " << replayed
            << " answered as already counted (their first answer lost to a kill)"
            << (redis ? ", one kill in ten of redis-server" : "") << "\n";
  return ok && failures == 0 ? 0 : 1;
}
