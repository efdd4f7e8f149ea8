// The score service's load generator: fills both boards with players, then drives a running
// service over HTTP with submissions and reads, each bounded in count and time.
//   zarvella_scores_load fill sqlite FILE | redis HOST:PORT  PLAYERS
//   zarvella_scores_load run PORT PLAYERS CONNECTIONS SECONDS MAX_REQUESTS
// The secret of the tokens is ZARVELLA_SCORES_SECRET, as the service's.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "scores/clock.hpp"
#include "scores/ranking.hpp"
#include "scores/redis_store.hpp"
#include "scores/rules.hpp"
#include "scores/sqlite_store.hpp"
#include "scores/token.hpp"

namespace {

using namespace zarvella::scores;
using Clock = std::chrono::steady_clock;

// Two commands share one made-up population of players. The fill command writes it straight into a
// store in batches; the run command works out the same players again from their numbers, so it
// knows ids and scores that exist without reading them back. A run first waits for the service,
// then times submissions, warms up the reads and times those, each phase spread by drive over one
// thread per connection. Threads keep their clients, players and latencies in lanes of their own
// and share only the request budget and the count of requests not served.
const Board kStreak{"zarvella-streak", BoardKind::streak};
const Board kTotal{"zarvella-total-score", BoardKind::total};

// Scatters neighbouring numbers over all 64 bits, so that players next to each other get unrelated
// scores. It depends on nothing but x, which is what makes fill and run agree; a change here calls
// for filling the store again.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Player i, the same in the fill and in the load: its id is the 12-digit number redis-benchmark
// puts for __rand_int__, after 20 zeros, so that raw ZREVRANK finds the same members.
ImportedPlayer playerAt(std::int64_t i) {
  char id[40];
  std::snprintf(id, sizeof id, "00000000000000000000%012lld", static_cast<long long>(i));
  const std::uint64_t h = mix(std::uint64_t(i));
  ImportedPlayer p;
  p.id = id;
  // Lies from 1 to kMaxStreak. The fields below take higher bits of the same h, so that they do
  // not simply follow this one.
  p.bestStreak = 1 + std::int64_t(h % kMaxStreak);
  // The current streak lies from 0 to the best one, so it can never exceed it.
  p.lastStreak = std::int64_t((h >> 8) % std::uint64_t(p.bestStreak + 1));
  // At least as many right answers as the best streak, since a streak is made of right answers,
  // and up to 1999 more.
  p.rightAnswers = p.bestStreak + std::int64_t((h >> 16) % 2000);
  // The most this player can have earned: the score of a full game, or less when there are too few
  // right answers to reach it.
  const std::int64_t highest =
      std::min(kHighestLevelScore * kLevelsInAGame, kHighestLevelScore * p.rightAnswers);
  // Draws a whole number of steps and multiplies back, so the total is a multiple of kScoreStep
  // from 0 up to highest.
  p.bestTotal = kScoreStep * std::int64_t((h >> 32) % std::uint64_t(highest / kScoreStep + 1));
  return p;
}

int fillBoards(const std::string& engine, const std::string& where, std::int64_t count) {
  std::unique_ptr<ScoreStore> store;
  if (engine == "redis")
    store = std::make_unique<RedisStore>(where, false);
  else
    store = std::make_unique<SqliteStore>(where, true);
  const auto start = Clock::now();
  const std::int64_t now = SystemClock().nowMs();
  constexpr std::int64_t kBatch = 100'000;
  // Importing in batches bounds the memory used: 250000 players go in as 100000, 100000 and 50000.
  // All batches carry the same time now.
  for (std::int64_t first = 0; first < count; first += kBatch) {
    std::vector<ImportedPlayer> players;
    for (std::int64_t i = first; i < std::min(count, first + kBatch); ++i)
      players.push_back(playerAt(i));
    store->import(players, kStreak, kTotal, now);
  }
  std::cout << engine << ": " << count << " players on both boards in "
            << std::chrono::duration<double>(Clock::now() - start).count() << " s\n";
  return 0;
}

struct Latencies {
  std::vector<double> ms;
  // Sorts in place on each call, so the order of arrival is lost. With 200 samples, q = 0.99 reads
  // index 198, and the min keeps q = 1 inside the list. No samples give 0.
  double at(double q) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))];
  }
};

// Keep-alive lets one connection serve all requests of a lane, so the timings leave out
// connecting. Without the no-delay setting small requests could be held back by the system. A
// service silent for 10 seconds counts as no answer.
std::unique_ptr<httplib::Client> clientOf(int port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_read_timeout(10, 0);
  return client;
}

// Runs work on each connection until the time or the requests are spent; returns the seconds.
template <typename Work>
double drive(int connections, double seconds, long maxRequests, Work work) {
  // Shared by all threads, so a quick connection may use more of it than a slow one. Each thread
  // that finds it spent takes it below zero once and stops, so work runs at most maxRequests
  // times.
  std::atomic<long> budget = maxRequests;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  // The number c is captured by value because the loop goes on changing it. Calls with different c
  // overlap, so work may write only to its own lane or to atomics.
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      while (Clock::now() < deadline && budget.fetch_sub(1) > 0) work(c);
    });
  for (auto& t : threads) t.join();
  // The deadline is looked at before a request, never during one, so this can come out longer than
  // the seconds asked for.
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int runLoad(int port, std::int64_t players, int connections, double seconds, long maxRequests) {
  const char* secret = std::getenv("ZARVELLA_SCORES_SECRET");
  if (!secret) {
    std::cerr << "ZARVELLA_SCORES_SECRET: not set\n";
    return 2;
  }
  const Signer signer(secret);
  const std::size_t lanes = std::size_t(connections);
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (int c = 0; c < connections; ++c) clients.push_back(clientOf(port));
  // Gives a service that is still starting 2000 tries, 5 ms apart, which is about 10 seconds when
  // connections are refused at once.
  for (int i = 0; i < 2000; ++i) {
    if (auto r = clients[0]->Get("/v1/health"); r && r->status == 200) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (auto& client : clients) client->Get("/v1/health");  // every connection made, untimed

  // Submissions as the game makes them: each player's next streak, then its new total.
  struct Playing {
    ImportedPlayer player;
    std::int64_t total;
    bool totalNext = false;
    int made = 0;
  };
  std::vector<std::vector<Playing>> owned(lanes);
  std::vector<std::size_t> next(std::size_t(connections), 0);
  std::vector<Latencies> submitted(lanes);
  std::atomic<long> refused = 0;
  // The fixed seed picks the same players on every run with the same arguments, so runs can be
  // compared.
  std::mt19937_64 pick(7);
  for (int c = 0; c < connections; ++c)
    for (int k = 0; k < 4000; ++k) {
      // Gives each connection the players whose number leaves c when divided by connections, so no
      // two threads submit for one player. With 1000 players and 8 connections, lane 3 draws from
      // 125 slots, and slot 10 is player 83. It needs at least as many players as connections.
      const std::int64_t i =
          std::int64_t(pick() % std::uint64_t(players / connections)) * connections + c;
      ImportedPlayer p = playerAt(i);
      owned[std::size_t(c)].push_back({p, p.bestTotal});
    }
  const double writeSeconds = drive(connections, seconds, maxRequests, [&](int c) {
    auto& mine = owned[std::size_t(c)];
    // A player takes two turns in a row. From next = 0 the streak turn uses index 0, moves to 1
    // and is set back to 0; the total turn uses index 0 again and leaves 1 for the next player.
    Playing& p = mine[next[std::size_t(c)]++ % mine.size()];
    nlohmann::json body = {{"player", p.player.id},
                           {"token", signer.tokenFor(p.player.id)},
                           {"submission", "load-test-" + std::to_string(++p.made)}};
    if (!p.totalNext) {
      // A streak at its limit starts again from 1, as a value past kMaxStreak would leave the
      // range playerAt keeps to.
      p.player.lastStreak = p.player.lastStreak >= kMaxStreak ? 1 : p.player.lastStreak + 1;
      ++p.player.rightAnswers;
      body["board"] = kStreak.name;
      body["value"] = p.player.lastStreak;
      next[std::size_t(c)]--;  // the same player's total comes next
    } else {
      // Goes up one step, held to the same two limits as in playerAt. The streak turn has just
      // added a right answer, which raises the second limit.
      p.total = std::min({p.total + kScoreStep, kHighestLevelScore * kLevelsInAGame,
                          kHighestLevelScore * p.player.rightAnswers});
      body["board"] = kTotal.name;
      body["value"] = p.total;
    }
    p.totalNext = !p.totalNext;
    // The token is signed before the clock starts; writing the body out as text falls within the
    // measured time.
    const auto start = Clock::now();
    auto answer = clients[std::size_t(c)]->Post("/v1/scores", body.dump(), "application/json");
    submitted[std::size_t(c)].ms.push_back(msSince(start));
    if (!answer || answer->status != 200) {
      // The old value is 0 for exactly one thread, so only the first failure is printed and the
      // rest are just counted.
      if (refused++ == 0)
        std::cerr << "a submission not served: "
                  << (answer ? std::to_string(answer->status) + " " + answer->body
                             : "no answer: " + httplib::to_string(answer.error()))
                  << "\n";
    }
  });
  // The lanes can be joined without a lock, because drive has already waited for its threads to
  // end.
  Latencies writes;
  for (auto& l : submitted) writes.ms.insert(writes.ms.end(), l.ms.begin(), l.ms.end());
  const double rate = double(writes.ms.size()) / writeSeconds;

  // Reads: a board's top 10 and a player's rank with five on each side, half and half.
  std::vector<Latencies> tops(lanes), arounds(lanes);
  std::vector<std::mt19937_64> randoms;
  for (int c = 0; c < connections; ++c) randoms.emplace_back(std::uint64_t(100 + c));
  // Each connection reads a few times untimed first, so that the service has made its reading
  // connections to the store before the timed reads.
  std::vector<int> warm(lanes, 0);
  auto read = [&](int c, bool timed) {
    auto& random = randoms[std::size_t(c)];
    const bool top = random() % 2 == 0;
    const std::string& board = random() % 2 == 0 ? kStreak.name : kTotal.name;
    const std::string path =
        top ? "/v1/boards/" + board + "/top?limit=10"
            : "/v1/boards/" + board + "/players/" +
                  playerAt(std::int64_t(random() % std::uint64_t(players))).id + "?span=5";
    const auto start = Clock::now();
    auto answer = clients[std::size_t(c)]->Get(path.c_str());
    // An untimed read leaves no latency behind, but a failed one still adds to refused below.
    if (timed) (top ? tops : arounds)[std::size_t(c)].ms.push_back(msSince(start));
    if (!answer || answer->status != 200) ++refused;
  };
  drive(connections, seconds, long(connections) * 4, [&](int c) {
    if (warm[std::size_t(c)]++ < 4) read(c, false);
  });
  // Reads get half the time of the submissions and a fresh budget of maxRequests.
  drive(connections, seconds / 2, maxRequests, [&](int c) { read(c, true); });
  Latencies topAll, aroundAll;
  for (auto& l : tops) topAll.ms.insert(topAll.ms.end(), l.ms.begin(), l.ms.end());
  for (auto& l : arounds) aroundAll.ms.insert(aroundAll.ms.end(), l.ms.begin(), l.ms.end());

  std::printf(
      "submissions %.0f/s (%zu in %.1f s), submit p50 %.2f ms p99 %.2f ms; "
      "top p50 %.2f ms p99 %.2f ms; rank p50 %.2f ms p99 %.2f ms; not served %ld\n",
      rate, writes.ms.size(), writeSeconds, writes.at(0.5), writes.at(0.99), topAll.at(0.5),
      topAll.at(0.99), aroundAll.at(0.5), aroundAll.at(0.99), refused.load());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "fill")
    return fillBoards(args[1], args[2], std::atoll(args[3].c_str()));
  if (args.size() == 6 && args[0] == "run")
    return runLoad(std::atoi(args[1].c_str()), std::atoll(args[2].c_str()),
                   std::atoi(args[3].c_str()), std::atof(args[4].c_str()),
                   std::atol(args[5].c_str()));
  std::cerr << "usage: zarvella_scores_load fill sqlite FILE|redis HOST:PORT PLAYERS\n"
               "       zarvella_scores_load run PORT PLAYERS CONNECTIONS SECONDS MAX_REQUESTS\n";
  return 2;
}
