#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "scores/api.hpp"
#include "scores/http_server.hpp"
#include "scores/redis_store.hpp"
#include "scores/sqlite_store.hpp"
#include "tests/scores/redis_server.hpp"
#include "tests/unit/temp_folder.hpp"

namespace zarvella::scores::testing {

inline const std::string kStreak = "zarvella-streak";
inline const std::string kTotal = "zarvella-total-score";

// A clock the test sets: Friday 2026-12-25 12:00 UTC at first.
class ManualClock final : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  void set(std::int64_t unixMs) { now_ = unixMs; }
  void advance(std::int64_t ms) { now_ += ms; }

 private:
  std::atomic<std::int64_t> now_{1'798'200'000'000};
};

// One of the engines, made afresh for a test: a scratch SQLite file, or a redis-server of the
// test's own, used as one server ("redis") or with its keys split by slot as on a Cluster
// ("redis-split").
class EngineUnderTest {
 public:
  explicit EngineUnderTest(const std::string& engine) {
    if (engine.starts_with("redis")) {
      redis_.emplace();
      store_ = std::make_unique<RedisStore>(redis_->address(), engine == "redis-split");
    } else {
      store_ = std::make_unique<SqliteStore>(folder_.path() / "scores.db", true);
    }
  }
  ScoreStore& store() { return *store_; }

 private:
  zarvella::testing::TempFolder folder_;
  std::optional<RedisServer> redis_;
  std::unique_ptr<ScoreStore> store_;
};

// What a request got back.
struct Answer {
  int status = 0;
  nlohmann::json body;
  std::string retryAfter;
};

struct Player {
  std::string id;
  std::string token;
};

// The whole service on a free port of 127.0.0.1, on one engine, with the test's clock, and a
// client of it that speaks the API as a game would.
class ServiceUnderTest {
 public:
  static Limits generous() { return {0, 0, 0, 0, 0, 0}; }

  explicit ServiceUnderTest(const std::string& engine, Limits limits = generous())
      : engine_(engine),
        api_(engine_.store(), signer_, clock,
             {{kStreak, BoardKind::streak}, {kTotal, BoardKind::total}}, limits),
        server_(api_, 4),
        port_(server_.bind("127.0.0.1", 0)),
        thread_([this] { server_.run(); }),
        client_("127.0.0.1", port_) {
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
    while (!server_.running()) std::this_thread::yield();
  }
  ~ServiceUnderTest() {
    client_.stop();  // an idle kept-alive connection would hold a request thread
    server_.stop();
    thread_.join();
  }

  Answer post(const std::string& path, const std::string& body) {
    return answerOf(client_.Post(path.c_str(), body, "application/json"));
  }
  Answer get(const std::string& path) { return answerOf(client_.Get(path.c_str())); }

  Player registerPlayer() {
    const Answer answer = post("/v1/players", "{}");
    return {answer.body.value("player", ""), answer.body.value("token", "")};
  }

  Answer submit(const Player& player, const std::string& board, nlohmann::json value,
                const std::string& id) {
    return post("/v1/scores", nlohmann::json{{"player", player.id},
                                             {"token", player.token},
                                             {"board", board},
                                             {"value", value},
                                             {"submission", id}}
                                  .dump());
  }

  // Submits with an id of its own each time.
  Answer submit(const Player& player, const std::string& board, nlohmann::json value) {
    return submit(player, board, value, "submission-" + std::to_string(++made_));
  }

  // The streak run up from 1 to the value, one right answer a submission.
  void streakUpTo(const Player& player, int value) {
    for (int v = 1; v <= value; ++v) submit(player, kStreak, v);
  }

  ManualClock clock;

 private:
  static Answer answerOf(const httplib::Result& result) {
    if (!result) return {-1, nullptr, ""};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false),
            result->get_header_value("Retry-After")};
  }

  Signer signer_{"a secret of the tests, long enough to sign"};
  EngineUnderTest engine_;
  Api api_;
  HttpServer server_;
  int port_;
  std::thread thread_;
  httplib::Client client_;
  int made_ = 0;
};

}  // namespace zarvella::scores::testing
