/*
 * Keeps the boards in Redis in two layers: a hash for each player, with the counts and bests the
 * rules need, and a sorted set for each view of a board, scored by order key. A submission is
 * counted by a script on the player's hash, and its bests are then copied to the views, inside the
 * script or in a second step when slots are split. Rankings are read from the views alone. The
 * store's operations borrow one connection each and run under guarded.
 */
#include "scores/redis_store.hpp"

#include <algorithm>
#include <cstdlib>

#include "scores/ranking.hpp"
#include "scores/redis_connection.hpp"
#include "scores/rules.hpp"

namespace zarvella::scores {

namespace {

// An id repeated within these 30 days, 2,592,000 seconds, is answered as a replay or a conflict;
// after that it would be counted as new.
constexpr std::int64_t kSubmissionMemorySeconds = 30 * 86'400;

// Checks and counts one submission in the player's slot: the same rules as rules.cpp, in the
// one place Redis can apply them atomically. Keys: the player's hash, the submission id's key,
// and (on one server) the all-time and the weekly view. Arguments: kind, board, value, week,
// order key, seconds an id is kept, the highest and the lowest level score, '1' to put the
// bests on the views here too, the player, the weekly view's expiry. Returns the outcome, then
// the all-time best and its key, the week, the week's best and its key ('' where none); or
// 'refused' with the last streak and the right answers counted.
constexpr const char* kCountScript = R"lua(
local state, seenKey = KEYS[1], KEYS[2]
local kind, board, value, week, key = ARGV[1], ARGV[2], tonumber(ARGV[3]), ARGV[4], ARGV[5]
local mark = board .. '|' .. ARGV[3]
local function bests(outcome)
  local f = redis.call('HMGET', state, 'a:' .. board, 'ak:' .. board, 'w:' .. board,
                       'wv:' .. board, 'wk:' .. board)
  if ARGV[9] == '1' and outcome ~= 'conflict' then
    if f[2] then redis.call('ZADD', KEYS[3], 'GT', f[2], ARGV[10]) end
    if f[3] == week and f[5] then
      redis.call('ZADD', KEYS[4], 'GT', f[5], ARGV[10])
      redis.call('EXPIREAT', KEYS[4], ARGV[11], 'NX')
    end
  end
  return {outcome, f[1] or '', f[2] or '', f[3] or '', f[4] or '', f[5] or ''}
end
local seen = redis.call('GET', seenKey)
if seen then
  if seen == mark then return bests('replayed') end
  return bests('conflict')
end
local t = redis.call('HMGET', state, 'ls', 'ra')
local ls, ra = tonumber(t[1] or '0'), tonumber(t[2] or '0')
if kind == 'streak' then
  if value > ls + 1 then return {'refused', t[1] or '0', t[2] or '0'} end
  redis.call('HSET', state, 'ls', ARGV[3])
  redis.call('HINCRBY', state, 'ra', 1)
elseif value > tonumber(ARGV[7]) * ra or value < tonumber(ARGV[8]) * ra then
  return {'refused', t[1] or '0', t[2] or '0'}
end
local b = redis.call('HMGET', state, 'a:' .. board, 'w:' .. board, 'wv:' .. board)
if not b[1] or value > tonumber(b[1]) then
  redis.call('HSET', state, 'a:' .. board, ARGV[3], 'ak:' .. board, key)
end
if b[2] ~= week or not b[3] or value > tonumber(b[3]) then
  redis.call('HSET', state, 'w:' .. board, week, 'wv:' .. board, ARGV[3], 'wk:' .. board, key)
end
redis.call('SET', seenKey, mark, 'EX', ARGV[6])
return bests('accepted')
)lua";

// A player's rank and the entries around it, in one step so that no submission moves the
// board between the two. Key: the view. Arguments: the player, the span on each side.
constexpr const char* kAroundScript = R"lua(
local rank = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not rank then return false end
local first = math.max(0, rank - tonumber(ARGV[2]))
return {first, redis.call('ZREVRANGE', KEYS[1], first, rank + tonumber(ARGV[2]), 'WITHSCORES')}
)lua";

std::string textOf(const redisReply* reply) {
  if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS)
    return std::string(reply->str, reply->len);
  if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
  // Other reply types, nil among them, become an empty text, the same sign the counting script
  // uses for a missing best.
  return {};
}

std::int64_t integerOf(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 10);
}

// A sorted set's score as the order key it holds; exact, since keys stay below 2^53.
std::int64_t keyOfScore(const std::string& text) {
  return std::int64_t(std::strtod(text.c_str(), nullptr));
}

std::vector<std::pair<std::string, std::int64_t>> membersOf(const redisReply* reply) {
  std::vector<std::pair<std::string, std::int64_t>> members;
  // WITHSCORES gives a flat list of member, score, member, score. For value 12 the key is 12 x
  // 2^36 plus a smaller rest, so flooring gives 12 back.
  for (std::size_t i = 0; i + 1 < reply->elements; i += 2)
    members.emplace_back(textOf(reply->element[i]),
                         valueOfKey(keyOfScore(textOf(reply->element[i + 1]))));
  return members;
}

// The weekly view is kept for one more week after its own, then Redis drops it.
std::string expiryOf(std::int64_t week) {
  // Week n begins on day 7n - 3 of the Unix count, so week 0 ends on day 4 and its view expires on
  // day 11, given as 950400 seconds.
  return std::to_string(weekStartMs(week + 2) / 1000);
}

// A connection failed half way: its replies can no longer be matched to its commands.
template <typename Lease, typename Work>
auto guarded(Lease& connection, Work work) {
  try {
    return work(*connection);
  } catch (const StoreError&) {
    // Only marks the lease; the connection is closed when the lease ends. An error reply is a
    // StoreError too, so it also costs the connection.
    connection.drop();
    throw;
  }
}

}  // namespace

std::string playerKey(const std::string& player) {
  // A cluster picks the slot from the text inside the braces alone, so a player's hash and the
  // submission keys built on it share a slot, as a script's keys must.
  return "zv:{p:" + player + "}";
}

std::string viewKey(const std::string& board, Period period, std::int64_t week) {
  // The week is ignored for the all-time view. Each view has its own tag, so on a cluster it may
  // lie in another slot than the player's hash.
  if (period == Period::allTime) return "zv:{b:" + board + ":all}";
  return "zv:{b:" + board + ":w" + std::to_string(week) + "}";
}

RedisStore::RedisStore(const std::string& address, bool splitSlots)
    : splitSlots_(splitSlots),
      connections_([this] { return std::make_unique<RedisConnection>(host_, port_); }) {
  // The pool's lambda reads host_ and port_ when a connection is made, so both must be set before
  // the first borrow. Without a colon the whole address is the host and port_ keeps its initial
  // value.
  const std::size_t colon = address.rfind(':');
  host_ = address.substr(0, colon);
  if (colon != std::string::npos) port_ = std::atoi(address.c_str() + colon + 1);
  // Asks once at start so that an unreachable server fails the constructor; a connection that
  // answers goes to the pool.
  auto connection = connections_.borrow();
  guarded(connection, [](RedisConnection& c) { return c.command({"PING"}); });
}

RedisStore::~RedisStore() = default;

std::string durabilityWarning(const std::string& address) {
  const std::size_t colon = address.rfind(':');
  try {
    RedisConnection redis(address.substr(0, colon), colon == std::string::npos
                                                        ? 6379
                                                        : std::atoi(address.c_str() + colon + 1));
    auto setting = [&](const std::string& name) {
      Reply reply = redis.command({"CONFIG", "GET", name});
      return reply->elements == 2 ? textOf(reply->element[1]) : std::string();
    };
    if (setting("appendonly") != "yes")
      return "Redis keeps no append-only file (appendonly no): a restart of Redis loses every "
             "score not in a snapshot";
    // The sync setting matters only with an append-only file, so it is asked second.
    if (const std::string sync = setting("appendfsync"); sync != "always")
      return "Redis syncs its append-only file with appendfsync " + sync +
             ": a power cut loses about the last second of acknowledged scores";
  } catch (const StoreError&) {
    // CONFIG may be switched off on a managed server: nothing to say then.
  }
  return {};
}

SubmitResult RedisStore::submit(const Submission& s, std::int64_t nowMs) {
  const std::int64_t week = weekOf(nowMs);
  auto connection = connections_.borrow();
  return guarded(connection, [&](RedisConnection& redis) {
    // The order of keys and arguments is the script's KEYS and ARGV numbering; change both
    // together. With split slots the views are left out, since they may lie in other slots, and
    // the '0' stops the script from reaching for them.
    std::vector<std::string> keys{playerKey(s.player), playerKey(s.player) + ":s:" + s.id};
    if (!splitSlots_)
      keys.insert(keys.end(),
                  {viewKey(s.board, Period::allTime, week), viewKey(s.board, Period::week, week)});
    Reply counted = redis.script(
        kCountScript, keys,
        {s.kind == BoardKind::streak ? "streak" : "total", s.board, std::to_string(s.value),
         std::to_string(week), std::to_string(orderKey(s.value, nowMs)),
         std::to_string(kSubmissionMemorySeconds), std::to_string(kHighestLevelScore),
         std::to_string(kLowestLevelScore), splitSlots_ ? "0" : "1", s.player, expiryOf(week)});
    std::vector<std::string> f;
    for (std::size_t i = 0; i < counted->elements; ++i) f.push_back(textOf(counted->element[i]));
    SubmitResult result;
    if (f.empty()) throw StoreError("Redis: the counting script gave no outcome");
    if (f[0] == "refused") {
      result.outcome = Outcome::refused;
      // The script returns only the two counts; the reason is worded here from them, with a plain
      // fallback.
      result.reason =
          refusal({integerOf(f.at(1)), integerOf(f.at(2))}, s.kind, s.value).value_or("refused");
      return result;
    }
    result.outcome = f[0] == "accepted"   ? Outcome::accepted
                     : f[0] == "replayed" ? Outcome::replayed
                                          : Outcome::conflict;
    if (result.outcome == Outcome::conflict)
      result.reason = "this submission id was counted before with another value";
    f.resize(6);
    // The hash keeps the week of the player's last counted submission, which may be past when one
    // is replayed: a best of week 2900 is neither reported nor put on a view in 2901.
    const bool thisWeek = f[3] == std::to_string(week);
    if (!f[1].empty()) result.bestAllTime = integerOf(f[1]);
    if (thisWeek && !f[4].empty()) result.bestWeek = integerOf(f[4]);
    if (result.outcome == Outcome::conflict || !splitSlots_) return result;

    // Put the bests on the views; ZADD GT never lowers one, so a replay may do it again.
    std::vector<std::vector<std::string>> commands;
    // If this second step fails, the count stands but the views lag; sending the same id again
    // returns the stored bests and repeats the step.
    if (!f[2].empty())
      commands.push_back({"ZADD", viewKey(s.board, Period::allTime, week), "GT", f[2], s.player});
    if (thisWeek && !f[5].empty()) {
      const std::string weekly = viewKey(s.board, Period::week, week);
      commands.push_back({"ZADD", weekly, "GT", f[5], s.player});
      // EXPIREAT does nothing on a missing key, so it follows the ZADD; NX keeps an expiry already
      // set.
      commands.push_back({"EXPIREAT", weekly, expiryOf(week), "NX"});
    }
    redis.pipeline(commands);
    return result;
  });
}

std::vector<Entry> RedisStore::top(const std::string& board, Period period, std::int64_t week,
                                   int limit) {
  auto connection = connections_.borrow();
  return guarded(connection, [&](RedisConnection& redis) {
    // The end rank is inclusive: a limit of 10 asks for 0 to 9. The limit must be at least 1, as 0
    // would give -1, which Redis reads as the last member.
    Reply reply = redis.command(
        {"ZREVRANGE", viewKey(board, period, week), "0", std::to_string(limit - 1), "WITHSCORES"});
    std::vector<Entry> entries;
    for (auto& [player, value] : membersOf(reply.get()))
      entries.push_back({std::int64_t(entries.size()) + 1, player, value});
    return entries;
  });
}

Standing RedisStore::around(const std::string& board, Period period, std::int64_t week,
                            const std::string& player, int span) {
  auto connection = connections_.borrow();
  return guarded(connection, [&](RedisConnection& redis) {
    Standing standing;
    Reply found =
        redis.script(kAroundScript, {viewKey(board, period, week)}, {player, std::to_string(span)});
    // A player not on the view gets a nil reply, and the standing stays empty.
    if (found->type != REDIS_REPLY_ARRAY || found->elements != 2) return standing;
    // The first element is a rank from 0. With span 3 and the player at rank 7 the script asks for
    // ranks 4 to 10, so places 5 to 11, and the player's own is 8.
    std::int64_t place = found->element[0]->integer + 1;
    for (auto& [member, value] : membersOf(found->element[1])) {
      standing.entries.push_back({place, member, value});
      if (member == player) standing.own = standing.entries.back();
      ++place;
    }
    return standing;
  });
}

// Writes the players' state straight in, without the submission rules, replacing what their fields
// and view entries held. They share one instant, so equal values are ordered by player id, and the
// best values also become this week's. Chunks are sent one by one, not as a transaction, so a
// failure can leave earlier ones written.
void RedisStore::import(const std::vector<ImportedPlayer>& players, const Board& streak,
                        const Board& total, std::int64_t nowMs) {
  const std::int64_t week = weekOf(nowMs);
  const std::string weekText = std::to_string(week);
  constexpr std::size_t kChunk = 1000;
  auto connection = connections_.borrow();
  guarded(connection, [&](RedisConnection& redis) {
    for (std::size_t start = 0; start < players.size(); start += kChunk) {
      const std::size_t end = std::min(players.size(), start + kChunk);
      std::vector<std::vector<std::string>> commands;
      // Indexed b * 2 + p: streak all-time, streak weekly, total all-time, total weekly.
      std::vector<std::string> views[4];
      const Board* boards[2] = {&streak, &total};
      for (int b = 0; b < 2; ++b)
        for (int p = 0; p < 2; ++p)
          views[b * 2 + p] = {
              "ZADD", viewKey(boards[b]->name, p == 0 ? Period::allTime : Period::week, week)};
      for (std::size_t i = start; i < end; ++i) {
        const ImportedPlayer& player = players[i];
        // These field names must match the ones the counting script reads, or imported players
        // would start from nothing.
        std::vector<std::string> state{"HSET", playerKey(player.id),
                                       "ls",   std::to_string(player.lastStreak),
                                       "ra",   std::to_string(player.rightAnswers)};
        for (int b = 0; b < 2; ++b) {
          const std::int64_t value = b == 0 ? player.bestStreak : player.bestTotal;
          const std::string v = std::to_string(value);
          const std::string key = std::to_string(orderKey(value, nowMs));
          const std::string& name = boards[b]->name;
          state.insert(state.end(), {"a:" + name, v, "ak:" + name, key, "w:" + name, weekText,
                                     "wv:" + name, v, "wk:" + name, key});
          for (int p = 0; p < 2; ++p)
            views[b * 2 + p].insert(views[b * 2 + p].end(), {key, player.id});
        }
        commands.push_back(std::move(state));
      }
      // A chunk has at least one player, so no ZADD goes out without a score and member.
      for (auto& view : views) commands.push_back(std::move(view));
      commands.push_back({"EXPIREAT", viewKey(streak.name, Period::week, week), expiryOf(week)});
      commands.push_back({"EXPIREAT", viewKey(total.name, Period::week, week), expiryOf(week)});
      redis.pipeline(commands);
    }
    return 0;
  });
}

}  // namespace zarvella::scores
