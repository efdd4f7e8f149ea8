// The score service's API, through HTTP, against each engine.
#include <gtest/gtest.h>

#include <regex>

#include "scores/ranking.hpp"
#include "tests/scores/service_under_test.hpp"

namespace zarvella::scores::testing {
namespace {

using nlohmann::json;

// Sends HTTP requests to a running score service and checks the status codes, JSON bodies and
// rankings that come back, once per engine listed at the end. Each ApiTest gets a service of its
// own through the member, while RateLimitTest builds services itself because it needs tight
// limits. A test registers players first, then uses streakUpTo to give them counted right answers,
// since the service takes a total or a higher streak only when earlier answers allow it. Time is
// read from service.clock, which tests move by hand instead of waiting.
class ApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  ServiceUnderTest service{GetParam()};
};

// Keeps the order of the answer, so comparing with a literal list checks the ranking as well as
// the numbers. The body must hold "entries": a lookup on a const json does not create a missing
// key.
std::vector<std::int64_t> valuesOf(const Answer& answer) {
  std::vector<std::int64_t> values;
  for (const json& entry : answer.body["entries"]) values.push_back(entry["value"]);
  return values;
}

std::vector<std::int64_t> ranksOf(const Answer& answer) {
  std::vector<std::int64_t> ranks;
  for (const json& entry : answer.body["entries"]) ranks.push_back(entry["rank"]);
  return ranks;
}

TEST_P(ApiTest, RegistrationGivesARandomIdASignedTokenAndAFriendlyName) {
  const Answer first = service.post("/v1/players", "{}");
  // An empty body registers a player just as "{}" does.
  const Answer second = service.post("/v1/players", "");
  ASSERT_EQ(first.status, 201);
  ASSERT_EQ(second.status, 201);
  // regex_match has to match the whole string, so this also fixes the length at 32 characters.
  EXPECT_TRUE(
      std::regex_match(first.body["player"].get<std::string>(), std::regex("[0-9a-f]{32}")));
  EXPECT_NE(first.body["player"], second.body["player"]);
  EXPECT_TRUE(std::regex_match(first.body["name"].get<std::string>(),
                               std::regex("[A-Z][a-z]+ [A-Z][a-z]+ [0-9]{4}")));
  // The name is given by the service; a body that brings its own is refused rather than ignored.
  EXPECT_EQ(service.post("/v1/players", R"({"name":"Typed Name"})").status, 400);
}

TEST_P(ApiTest, EachPlayerKeepsTheBestValueAndTheBoardRanksThem) {
  const Player a = service.registerPlayer(), b = service.registerPlayer();
  service.streakUpTo(a, 5);
  service.streakUpTo(b, 3);
  // A wrong answer sets a's streak back to 0: the next right answer submits 1, not a best.
  const Answer lower = service.submit(a, kStreak, 1);
  EXPECT_EQ(lower.status, 200);
  EXPECT_EQ(lower.body["best"]["all"], 5);
  // By now a has six counted right answers, five on the way to 5 and one for the 1, so a total may
  // go up to 6 × 550 = 3300 and 1500 is within reach.
  EXPECT_EQ(service.submit(a, kTotal, 1500).body["best"]["all"], 1500);
  EXPECT_EQ(service.submit(a, kTotal, 900).body["best"]["all"], 1500);

  const Answer top = service.get("/v1/boards/" + kStreak + "/top");
  ASSERT_EQ(top.status, 200);
  EXPECT_EQ(valuesOf(top), (std::vector<std::int64_t>{5, 3}));
  EXPECT_EQ(top.body["entries"][0]["player"], a.id);
  EXPECT_EQ(service.get("/v1/boards/" + kTotal + "/top").body["entries"][0]["value"], 1500);
  // a passed through 1 to 4 on its way: only its best still counts in b's rank.
  EXPECT_EQ(service.get("/v1/boards/" + kStreak + "/players/" + b.id).body["rank"], 2);
}

// The player called late submits first of all but reaches 2 a second after early does, so an order
// by first submission would fail here. What breaks the tie is the time at which the best value was
// reached.
TEST_P(ApiTest, EqualValuesRankTheOneReachedFirstAbove) {
  const Player early = service.registerPlayer(), late = service.registerPlayer();
  service.streakUpTo(late, 1);
  service.clock.advance(1000);
  service.streakUpTo(early, 2);
  service.clock.advance(1000);
  service.submit(late, kStreak, 2);
  const Answer top = service.get("/v1/boards/" + kStreak + "/top");
  EXPECT_EQ(top.body["entries"][0]["player"], early.id);
  EXPECT_EQ(top.body["entries"][1]["player"], late.id);
  // Equal values do not share a rank: the second gets 2, not another 1.
  EXPECT_EQ(ranksOf(top), (std::vector<std::int64_t>{1, 2}));
}

TEST_P(ApiTest, APlayersRankComesWithTheEntriesAroundIt) {
  // Twelve players, the i-th with a total of 10 × i after one right answer.
  std::vector<Player> players;
  for (int i = 1; i <= 12; ++i) {
    players.push_back(service.registerPlayer());
    // One right answer has to be counted before a total is taken; it allows up to 550, and the
    // largest here is 120.
    service.streakUpTo(players.back(), 1);
    service.submit(players.back(), kTotal, 10 * i);
  }
  struct Case {
    int player;  // 1-based, as the totals
    int span;
    std::int64_t rank;
    std::vector<std::int64_t> ranks;
  };
  // Player 6 has 60 and six players have more (70 to 120), so its rank is 7 and a span of 2 gives
  // ranks 5 to 9. At either end the window is cut, not shifted: player 12 at rank 1 gets three
  // entries below it and none above, and player 1 at rank 12 gets only the one above. A span of 0
  // leaves the player alone.
  for (const Case& c : {Case{6, 2, 7, {5, 6, 7, 8, 9}}, Case{12, 3, 1, {1, 2, 3, 4}},
                        Case{1, 1, 12, {11, 12}}, Case{8, 0, 5, {5}}}) {
    const Answer around = service.get("/v1/boards/" + kTotal + "/players/" +
                                      players[c.player - 1].id + "?span=" + std::to_string(c.span));
    ASSERT_EQ(around.status, 200);
    EXPECT_EQ(around.body["rank"], c.rank) << "player " << c.player;
    EXPECT_EQ(around.body["value"], 10 * c.player);
    EXPECT_EQ(ranksOf(around), c.ranks) << "player " << c.player;
    // Rank r belongs to player 13 - r, so rank 5 must show 10 × 8 = 80. This ties every
    // neighbour's value to its rank.
    for (const json& entry : around.body["entries"])
      EXPECT_EQ(entry["value"], 10 * (13 - entry["rank"].get<int>()));
  }
  // An id of the right form that was never registered is no error: the answer is 200 with a null
  // rank and no entries. An id of the wrong form gets 400 in ReadsCheckTheirBoardViewAndSize.
  const Answer stranger = service.get("/v1/boards/" + kTotal + "/players/" + std::string(32, 'a'));
  EXPECT_EQ(stranger.status, 200);
  EXPECT_TRUE(stranger.body["rank"].is_null());
  EXPECT_TRUE(stranger.body["entries"].empty());
}

TEST_P(ApiTest, TheWeeklyViewStartsAfreshOnMondayAtMidnightUtc) {
  // The start of the week after the clock's present one, so the clock only moves forward. The
  // literal date checked below holds only while the clock starts in the week before 2026-12-28.
  const std::int64_t monday = weekStartMs(weekOf(service.clock.nowMs()) + 1);
  service.clock.set(monday - 1000);  // Sunday 23:59:59
  const Player a = service.registerPlayer(), b = service.registerPlayer();
  service.streakUpTo(a, 3);
  service.streakUpTo(b, 2);
  EXPECT_EQ(valuesOf(service.get("/v1/boards/" + kStreak + "/top?period=week")),
            (std::vector<std::int64_t>{3, 2}));

  service.clock.set(monday);
  const Answer fresh = service.get("/v1/boards/" + kStreak + "/top?period=week");
  EXPECT_TRUE(fresh.body["entries"].empty());
  EXPECT_EQ(fresh.body["week_start"], "2026-12-28T00:00:00Z");
  // Only the view starts afresh, not the running streak: b stood at 2 on Sunday, so 3 is still its
  // next step. A streak cleared at midnight would make this a refusal.
  service.submit(b, kStreak, 3);
  service.submit(a, kStreak, 1);  // a's best of the new week, below its best of all time
  EXPECT_EQ(valuesOf(service.get("/v1/boards/" + kStreak + "/top?period=week")),
            (std::vector<std::int64_t>{3, 1}));
  // b's new 3 equals a's 3 of the week before, and a's later 1 does not lower its best of all
  // time.
  EXPECT_EQ(valuesOf(service.get("/v1/boards/" + kStreak + "/top?period=all")),
            (std::vector<std::int64_t>{3, 3}));
  const Answer own = service.get("/v1/boards/" + kStreak + "/players/" + a.id + "?period=week");
  EXPECT_EQ(own.body["rank"], 2);
  EXPECT_EQ(own.body["value"], 1);
}

TEST_P(ApiTest, ValuesTheGameCannotReachAreRefused) {
  const Player p = service.registerPlayer();
  struct Case {
    std::string board;
    json value;
    int status;
    const char* why;
  };
  // Status 400 marks a value that no player could send, 422 one that is well formed but out of
  // this player's reach so far. 1e2 equals 100, yet it parses as a floating-point number and is
  // refused for its type. The highest total is 550 × 201 = 110550, so 110560 is the first multiple
  // of 10 beyond it. Nothing here is accepted, so the player's state stays as it was.
  const std::vector<Case> beforeAnyAnswer = {
      {kStreak, 2, 422, "a streak starts at 1"},
      {kTotal, 10, 422, "no right answer counted yet"},
      {kStreak, 0, 400, "a streak below 1"},
      {kStreak, 202, 400, "a streak beyond 201"},
      {kStreak, 1.5, 400, "not a whole number"},
      {kStreak, "1", 400, "a number in a string"},
      {kStreak, json::parse("1e2"), 400, "an exponent makes a real"},
      {kStreak, json::parse("123456789012345678901234567890"), 400, "beyond 64 bits"},
      {kTotal, 115, 400, "not a multiple of 10"},
      {kTotal, 550 * 201 + 10, 400, "beyond 201 perfect levels"},
      {kStreak, nullptr, 400, "null"},
  };
  for (const Case& c : beforeAnyAnswer)
    EXPECT_EQ(service.submit(p, c.board, c.value).status, c.status) << c.why;

  service.streakUpTo(p, 2);  // two right answers counted
  // The order matters, because accepted values change the state the next case meets. Two right
  // answers allow totals from -700 to 1100. The streak then goes from 2 to 3 and back to 1, which
  // is why the last 3 is refused although the same value was taken two cases earlier.
  const std::vector<Case> afterTwo = {
      {kStreak, 4, 422, "a streak rises by one"},
      {kTotal, 1110, 422, "more than 550 a right answer"},
      {kTotal, -710, 422, "less than -350 a right answer"},
      {kTotal, 1100, 200, "550 for each right answer"},
      {kTotal, -700, 200, "-350 for each right answer"},
      {kStreak, 3, 200, "one more"},
      {kStreak, 1, 200, "back to 1 after a wrong answer"},
      {kStreak, 3, 422, "from 1, not to 3"},
  };
  for (const Case& c : afterTwo)
    EXPECT_EQ(service.submit(p, c.board, c.value).status, c.status) << c.why;
  // 201 lies within the limits of the board, so it is refused only because the streak stands at 1.
  const Answer refused = service.submit(p, kStreak, 201);
  EXPECT_EQ(refused.body["error"]["code"], "out_of_bounds");
  EXPECT_EQ(refused.body["error"]["field"], "value");
}

TEST_P(ApiTest, OnlyTheTokenOfThePlayerItWasMadeForIsTaken) {
  const Player p = service.registerPlayer(), other = service.registerPlayer();
  std::string flipped = p.token;
  // Swaps between two letters so that the token changes whatever its last character was; always
  // writing 'A' would leave some tokens intact.
  flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
  const Signer stranger("another service's secret, of the same length");
  struct Case {
    Player as;
    int status;
    const char* code;
  };
  // A token whose signature does not hold gets 401. One that is properly signed but belongs to
  // another player gets 403, tried in both directions.
  for (const Case& c :
       {Case{{p.id, flipped}, 401, "bad_token"}, Case{{p.id, p.id}, 401, "bad_token"},
        Case{{p.id, stranger.tokenFor(p.id)}, 401, "bad_token"},
        Case{{p.id, other.token}, 403, "wrong_player"},
        Case{{other.id, p.token}, 403, "wrong_player"}}) {
    const Answer answer = service.submit(c.as, kStreak, 1);
    EXPECT_EQ(answer.status, c.status) << c.as.token;
    EXPECT_EQ(answer.body["error"]["code"], c.code);
  }
  // No submission in this test is accepted, so any entry here would come from a refused one.
  EXPECT_TRUE(service.get("/v1/boards/" + kStreak + "/top").body["entries"].empty());
}

TEST_P(ApiTest, ARetriedSubmissionCountsOnce) {
  const Player p = service.registerPlayer();
  EXPECT_EQ(service.submit(p, kStreak, 1, "retry-0001").body["outcome"], "accepted");
  const Answer again = service.submit(p, kStreak, 1, "retry-0001");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["outcome"], "replayed");
  EXPECT_EQ(again.body["best"]["all"], 1);
  // One right answer counted, not two: 1100 is out of reach, and the streak goes on at 2.
  EXPECT_EQ(service.submit(p, kTotal, 1100).status, 422);
  EXPECT_EQ(service.submit(p, kTotal, 550).status, 200);
  EXPECT_EQ(service.submit(p, kStreak, 1, "retry-0001").status, 200);
  // The streak could go on to 2, so the value itself is fine. The conflict is that the id already
  // stands for a submission of 1, and answering it as a replay would hide that the 2 was not
  // counted.
  const Answer reused = service.submit(p, kStreak, 2, "retry-0001");
  EXPECT_EQ(reused.status, 409);
  EXPECT_EQ(reused.body["error"]["field"], "submission");
  // Another player may use the same id of its own.
  const Player q = service.registerPlayer();
  EXPECT_EQ(service.submit(q, kStreak, 1, "retry-0001").body["outcome"], "accepted");
}

TEST_P(ApiTest, MalformedRequestsGetAClearErrorNamingTheField) {
  const Player p = service.registerPlayer();
  // Each field case below changes this body in one place only, so the field named in the error
  // must be the one changed.
  const json good = {{"player", p.id},
                     {"token", p.token},
                     {"board", kStreak},
                     {"value", 1},
                     {"submission", "good-id-1"}};
  auto without = [&](const char* field) {
    json body = good;
    body.erase(field);
    return body.dump();
  };
  auto with = [&](const char* field, json value) {
    json body = good;
    body[field] = value;
    return body.dump();
  };
  struct Case {
    std::string body;
    int status;
    std::string code;
    std::string field;
  };
  // The first six fail before any field is looked at, so no field is named: "[1,2]" and "\"text\""
  // are valid JSON but not objects, 1e999 overflows a double, and \xff\xfe is not valid UTF-8. The
  // last body is a single byte over the largest size and is refused for that, with 413.
  const std::vector<Case> cases = {
      {"", 400, "malformed_body", ""},
      {"{\"player\":", 400, "malformed_body", ""},
      {"[1,2]", 400, "malformed_body", ""},
      {"\"text\"", 400, "malformed_body", ""},
      {"{\"value\":1e999}", 400, "malformed_body", ""},
      {"{\"player\":\"\xff\xfe\"}", 400, "malformed_body", ""},
      {without("player"), 400, "invalid_field", "player"},
      {without("token"), 400, "invalid_field", "token"},
      {without("value"), 400, "invalid_field", "value"},
      {without("submission"), 400, "invalid_field", "submission"},
      {with("player", "ABC"), 400, "invalid_field", "player"},
      {with("player", 7), 400, "invalid_field", "player"},
      {with("token", std::string(200, 'x')), 400, "invalid_field", "token"},
      {with("submission", "short"), 400, "invalid_field", "submission"},
      {with("submission", "has space!"), 400, "invalid_field", "submission"},
      {with("board", "another-board"), 404, "unknown_board", "board"},
      {with("extra", 1), 400, "unknown_field", ""},
      {std::string(HttpServer::kLargestBody + 1, ' '), 413, "body_too_large", ""},
  };
  for (const Case& c : cases) {
    const Answer answer = service.post("/v1/scores", c.body);
    // Only the start of the body is printed, since the oversized case would flood the output.
    EXPECT_EQ(answer.status, c.status) << c.body.substr(0, 60);
    EXPECT_EQ(answer.body["error"]["code"], c.code) << c.body.substr(0, 60);
    // value() falls back to an empty string when the key is absent, so an empty field in a case
    // means that the error names none.
    EXPECT_EQ(answer.body["error"].value("field", ""), c.field) << c.body.substr(0, 60);
    EXPECT_FALSE(answer.body["error"].value("message", "").empty());
  }
  // The unchanged body is accepted, which shows that the refusals above came from the changes and
  // not from the baseline.
  EXPECT_EQ(service.post("/v1/scores", good.dump()).status, 200);
}

TEST_P(ApiTest, ReadsCheckTheirBoardViewAndSize) {
  struct Case {
    std::string path;
    int status;
  };
  const std::string player = std::string(32, 'b');
  // Both sides of each upper limit are tried: 100 and 101 for limit, 25 and 26 for span. An
  // unknown query parameter such as order is refused with 400 instead of being ignored, while an
  // unknown board or path gives 404.
  for (const Case& c :
       {Case{"/v1/boards/" + kStreak + "/top?limit=100", 200},
        Case{"/v1/boards/" + kStreak + "/top?limit=101", 400},
        Case{"/v1/boards/" + kStreak + "/top?limit=0", 400},
        Case{"/v1/boards/" + kStreak + "/top?limit=ten", 400},
        Case{"/v1/boards/" + kStreak + "/top?period=month", 400},
        Case{"/v1/boards/" + kStreak + "/top?order=asc", 400}, Case{"/v1/boards/nope/top", 404},
        Case{"/v1/boards/" + kTotal + "/players/" + player + "?span=25", 200},
        Case{"/v1/boards/" + kTotal + "/players/" + player + "?span=26", 400},
        Case{"/v1/boards/" + kTotal + "/players/not-an-id", 400}, Case{"/v1/boards", 200},
        Case{"/v1/health", 200}, Case{"/v1/elsewhere", 404}, Case{"/", 404}})
    EXPECT_EQ(service.get(c.path).status, c.status) << c.path;
  // A known path with the wrong method gives 405, not 404.
  EXPECT_EQ(service.post("/v1/boards", "{}").status, 405);
  EXPECT_EQ(service.get("/v1/scores").status, 405);
}

// Holds no service, because the limits are passed when the service is built and this test needs
// two different sets.
class RateLimitTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RateLimitTest, APlayerAndAnAddressAreLimitedAndMayComeBackLater) {
  // Starting from generous limits leaves only the ones set here able to refuse a request.
  Limits limits = ServiceUnderTest::generous();
  limits.playerPerSecond = 1;
  limits.playerBurst = 3;
  limits.registrationsPerSecond = 0.1;
  limits.registrationBurst = 2;
  ServiceUnderTest service(GetParam(), limits);
  const Player p = service.registerPlayer(), q = service.registerPlayer();
  // The two players above used up the registration burst of 2. At 0.1 a second the next place
  // takes 10 seconds to come back, hence the "10".
  const Answer thirdRegistration = service.post("/v1/players", "{}");
  EXPECT_EQ(thirdRegistration.status, 429);
  EXPECT_EQ(thirdRegistration.retryAfter, "10");

  // Three submissions spend p's whole burst, so the fourth is refused until one second has
  // refilled one place.
  service.streakUpTo(p, 3);
  const Answer fourth = service.submit(p, kStreak, 4);
  EXPECT_EQ(fourth.status, 429);
  EXPECT_EQ(fourth.retryAfter, "1");
  EXPECT_EQ(fourth.body["error"]["code"], "rate_limited");
  EXPECT_EQ(service.submit(q, kStreak, 1).status, 200);  // another player is not held back
  service.clock.advance(1000);
  EXPECT_EQ(service.submit(p, kStreak, 4).status, 200);  // the limited one was not counted

  // A second service, so that the requests already made to the first do not count towards the
  // address limit.
  Limits perAddress = ServiceUnderTest::generous();
  perAddress.addressPerSecond = 2;
  perAddress.addressBurst = 5;
  ServiceUnderTest crowded(GetParam(), perAddress);
  // The health check counts against the address like other requests: five use up the burst and the
  // sixth is refused.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(crowded.get("/v1/health").status, 200);
  EXPECT_EQ(crowded.get("/v1/health").status, 429);
  // At 2 a second, half a second gives back exactly one request.
  crowded.clock.advance(500);
  EXPECT_EQ(crowded.get("/v1/health").status, 200);
}

// Each string reaches the fixture through GetParam(). The two suites are instantiated separately,
// so a new engine has to be added to both lists.
INSTANTIATE_TEST_SUITE_P(Engines, ApiTest, ::testing::Values("sqlite", "redis", "redis-split"));
INSTANTIATE_TEST_SUITE_P(Engines, RateLimitTest,
                         ::testing::Values("sqlite", "redis", "redis-split"));

}  // namespace
}  // namespace zarvella::scores::testing
