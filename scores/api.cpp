/*
 * Turns a plain request into a status and a JSON body, with no HTTP library involved. handle()
 * first spends the address's allowance, then route() picks a handler by path and method. The
 * handlers check their input before they touch the boards in the store, and report a refusal
 * through problemResponse(). A StoreError from a handler travels up to handle(), which logs it and
 * answers 503.
 */
#include "scores/api.hpp"

#include <ctime>
#include <iostream>

#include "scores/names.hpp"
#include "scores/ranking.hpp"

namespace zarvella::scores {

namespace {

using nlohmann::json;

// Splits the path after its leading slash and keeps empty parts, so a trailing slash counts:
// "/v1/boards/" gives "v1", "boards" and "", three parts that match no route. A path without a
// leading slash gives no parts at all.
std::vector<std::string> segments(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 1;
  if (path.empty() || path[0] != '/') return parts;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string isoDate(std::int64_t unixMs) {
  const std::time_t seconds = std::time_t(floorDiv(unixMs, 1000));
  std::tm utc{};
  // gmtime_r fills the local struct, where gmtime would share one buffer among the request
  // threads.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

ApiResponse limited(const std::string& who, std::int64_t seconds) {
  ApiResponse response = problemResponse(
      {429, "rate_limited", "",
       "too many requests " + who + "; retry after " + std::to_string(seconds) + " s"});
  // The wait is told twice: in the message for people, and here for the HTTP layer, which makes
  // the Retry-After header from it.
  response.retryAfterSeconds = seconds;
  return response;
}

const char* periodName(Period period) {
  return period == Period::allTime ? "all" : "week";
}

}  // namespace

ApiResponse problemResponse(const Problem& problem) {
  json error = {{"code", problem.code}, {"message", problem.message}};
  // The "field" key is present only when the problem concerns one named field.
  if (!problem.field.empty()) error["field"] = problem.field;
  return {problem.status, {{"error", error}}, 0};
}

// The store, signer and clock are held by reference and must outlive the Api; the boards are its
// own. The three limiters count separately, so one registration draws on both the address's
// general allowance and its registration allowance.
Api::Api(ScoreStore& store, const Signer& signer, const Clock& clock, std::vector<Board> boards,
         Limits limits)
    : store_(store),
      signer_(signer),
      clock_(clock),
      boards_(std::move(boards)),
      perAddress_(limits.addressPerSecond, limits.addressBurst),
      perPlayer_(limits.playerPerSecond, limits.playerBurst),
      registrations_(limits.registrationsPerSecond, limits.registrationBurst) {}

ApiResponse Api::handle(const ApiRequest& request) {
  // A nonzero result is the wait in seconds. This comes before routing, so requests for unknown
  // paths or with bad bodies spend the allowance too.
  if (std::int64_t wait = perAddress_.spend(request.address, clock_.nowMs()))
    return limited("from this address", wait);
  try {
    return route(request);
  } catch (const StoreError& e) {
    reportStoreError(e.what());
    return problemResponse({503, "unavailable", "", "the boards are unavailable; retry later"});
  }
}

// A reason repeated within 5000 ms of its last printed line is only counted. For the same failure
// at 0, 1000, 4000 and 5000 ms, the first is printed, the next two are counted, and the last
// prints "2 times more" and the reason again. A different reason is printed at once. The lock is
// needed because request threads share these fields.
void Api::reportStoreError(const std::string& why) {
  constexpr std::int64_t kQuietMs = 5000;
  const std::int64_t now = clock_.nowMs();
  std::lock_guard lock(reportMutex_);
  if (why == lastReport_ && now - lastReportMs_ < kQuietMs) {
    ++unreported_;
    return;
  }
  if (unreported_ > 0)
    std::cerr << "zarvella-scores: the failure before came " << unreported_ << " times more\n";
  std::cerr << "zarvella-scores: " << why << std::endl;
  lastReport_ = why;
  lastReportMs_ = now;
  unreported_ = 0;
}

ApiResponse Api::route(const ApiRequest& request) {
  const std::vector<std::string> parts = segments(request.path);
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  // Path and method are cut to 100 and 10 characters so that a long request is not echoed back
  // whole. Calling this only where a path matched keeps 405 apart from the 404 for unknown paths.
  auto wrongMethod = [&] {
    return problemResponse(
        {405, "method_not_allowed", "",
         request.path.substr(0, 100) + ": not served for " + request.method.substr(0, 10)});
  };
  if (parts.size() >= 2 && parts[0] == "v1") {
    if (parts.size() == 2 && parts[1] == "players")
      return post ? registerPlayer(request) : wrongMethod();
    if (parts.size() == 2 && parts[1] == "scores") return post ? submit(request) : wrongMethod();
    if (parts.size() == 2 && parts[1] == "health")
      return get ? ApiResponse{200, {{"ok", true}, {"engine", store_.engine()}}, 0} : wrongMethod();
    if (parts.size() == 2 && parts[1] == "boards") return get ? boards() : wrongMethod();
    if (parts.size() == 4 && parts[1] == "boards" && parts[3] == "top")
      return get ? top(parts[2], request) : wrongMethod();
    if (parts.size() == 5 && parts[1] == "boards" && parts[3] == "players")
      return get ? standing(parts[2], parts[4], request) : wrongMethod();
  }
  return problemResponse({404, "not_found", "", "no such resource; the API is under /v1/"});
}

ApiResponse Api::registerPlayer(const ApiRequest& request) {
  Parsed<std::monostate> body = parseRegistration(request.body);
  if (auto* problem = std::get_if<Problem>(&body)) return problemResponse(*problem);
  // The body is parsed first, so a malformed one costs no registration allowance.
  if (std::int64_t wait = registrations_.spend(request.address, clock_.nowMs()))
    return limited("to register from this address", wait);
  // The store is not called here: the answer hands out the new id with a token made for it, and
  // submit() later checks that pair.
  const std::string player = newPlayerId();
  return {201,
          {{"player", player}, {"token", signer_.tokenFor(player)}, {"name", displayName(player)}},
          0};
}

ApiResponse Api::submit(const ApiRequest& request) {
  Parsed<SubmissionBody> parsed = parseSubmission(request.body, boards_);
  if (auto* problem = std::get_if<Problem>(&parsed)) return problemResponse(*problem);
  const SubmissionBody& body = std::get<SubmissionBody>(parsed);
  // The token is checked before the player's allowance is spent; otherwise anyone naming a player
  // could use up that player's submissions.
  switch (signer_.check(body.token, body.player)) {
    case Signer::Verdict::forged:
      return problemResponse({401, "bad_token", "token", "token: not one this service signed"});
    case Signer::Verdict::otherPlayer:
      return problemResponse(
          {403, "wrong_player", "player", "player: the token belongs to another player"});
    case Signer::Verdict::valid:
      break;
  }
  // One reading of the clock serves both the limiter and the store.
  const std::int64_t now = clock_.nowMs();
  if (std::int64_t wait = perPlayer_.spend(body.player, now))
    return limited("from this player", wait);

  const SubmitResult result =
      store_.submit({body.player, body.board.name, body.board.kind, body.value, body.id}, now);
  switch (result.outcome) {
    case Outcome::refused:
      return problemResponse({422, "out_of_bounds", "value", "value: " + result.reason});
    case Outcome::conflict:
      return problemResponse(
          {409, "submission_reused", "submission", "submission: " + result.reason});
    // A replayed submission also answers 200, so a client that lost the first answer can send the
    // same one again; "outcome" tells the two apart.
    case Outcome::accepted:
    case Outcome::replayed:
      break;
  }
  // Both keys are present in every such answer, with null where the store gives no best.
  json best = json::object();
  best["all"] = result.bestAllTime ? json(*result.bestAllTime) : json(nullptr);
  best["week"] = result.bestWeek ? json(*result.bestWeek) : json(nullptr);
  return {200,
          {{"outcome", result.outcome == Outcome::accepted ? "accepted" : "replayed"},
           {"board", body.board.name},
           {"value", body.value},
           {"best", best}},
          0};
}

ApiResponse Api::boards() const {
  json list = json::array();
  for (const Board& board : boards_)
    list.push_back(
        {{"name", board.name}, {"ranks", board.kind == BoardKind::streak ? "streak" : "total"}});
  const std::int64_t week = weekOf(clock_.nowMs());
  return {200, {{"boards", list}, {"week_start", isoDate(weekStartMs(week))}}, 0};
}

const Board* Api::findBoard(const std::string& name) const {
  // The pointer refers into boards_, which is not changed after construction.
  for (const Board& board : boards_)
    if (board.name == name) return &board;
  return nullptr;
}

json Api::entryJson(const Entry& entry) const {
  return {{"rank", entry.rank},
          {"player", entry.player},
          {"name", displayName(entry.player)},
          {"value", entry.value}};
}

json Api::viewJson(const std::string& board, Period period, std::int64_t week) const {
  json view = {{"board", board}, {"period", periodName(period)}};
  // An all-time view has no week_start, since no week bounds it.
  if (period == Period::week) view["week_start"] = isoDate(weekStartMs(week));
  return view;
}

ApiResponse Api::top(const std::string& board, const ApiRequest& request) {
  if (!findBoard(board))
    return problemResponse({404, "unknown_board", "board", "board: no such board"});
  Parsed<ReadQuery> query = parseReadQuery(request.query, "limit", 10, kLargestTop);
  if (auto* problem = std::get_if<Problem>(&query)) return problemResponse(*problem);
  const ReadQuery& read = std::get<ReadQuery>(query);
  // The week is worked out once, so the week_start shown and the entries read belong together even
  // if a new week begins during the request.
  const std::int64_t week = weekOf(clock_.nowMs());
  json view = viewJson(board, read.period, week);
  view["entries"] = json::array();
  for (const Entry& entry : store_.top(board, read.period, week, read.count))
    view["entries"].push_back(entryJson(entry));
  return {200, view, 0};
}

ApiResponse Api::standing(const std::string& board, const std::string& player,
                          const ApiRequest& request) {
  // Board, player id and query are checked in this order, so an unknown board answers 404 even
  // when the id is malformed too.
  if (!findBoard(board))
    return problemResponse({404, "unknown_board", "board", "board: no such board"});
  if (!isPlayerId(player))
    return problemResponse(
        {400, "invalid_field", "player", "player: a player id is 32 lowercase hexadecimal digits"});
  Parsed<ReadQuery> query = parseReadQuery(request.query, "span", 5, kLargestSpan);
  if (auto* problem = std::get_if<Problem>(&query)) return problemResponse(*problem);
  const ReadQuery& read = std::get<ReadQuery>(query);
  const std::int64_t week = weekOf(clock_.nowMs());
  const Standing found = store_.around(board, read.period, week, player, read.count);
  json view = viewJson(board, read.period, week);
  view["player"] = player;
  view["name"] = displayName(player);
  // A player without an entry is no error: the answer is still 200, with null for rank and value.
  view["rank"] = found.own ? json(found.own->rank) : json(nullptr);
  view["value"] = found.own ? json(found.own->value) : json(nullptr);
  view["entries"] = json::array();
  for (const Entry& entry : found.entries) view["entries"].push_back(entryJson(entry));
  return {200, view, 0};
}

}  // namespace zarvella::scores
