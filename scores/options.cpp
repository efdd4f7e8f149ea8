/*
 * Reads the command line into an Options value, starting from the defaults the caller passes in.
 * parseOptions walks the arguments as pairs of name and value, checks numbers and keywords where
 * they are met, and stops at the first wrong one with a sentence for the user. The helpers report
 * only success or failure; parseOptions words the message.
 */
#include "scores/options.hpp"

#include <charconv>

namespace zarvella::scores {

namespace {

// The whole text must be one number: from_chars takes no leading space or plus sign, and the test
// of end refuses a tail, as in 80x. Empty or overflowing text fails through error. A number
// outside low to high is already in out when false is returned, so a caller must not use out then.
bool toInt(const std::string& text, int low, int high, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// Refuses fractions, negative numbers and rates above 1,000,000; out is left alone on failure.
bool toRate(const std::string& text, double& out) {
  int whole = 0;
  if (!toInt(text, 0, 1'000'000, whole)) return false;
  out = whole;
  return true;
}

// A board's name goes into Redis keys and their hash tags: plain characters only.
bool isBoardName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '_' || c == '.'))
      return false;
  return true;
}

}  // namespace

std::string helpText() {
  return R"(zarvella-scores: the score service of Zarvella's two leaderboards (HTTP, JSON bodies).

  --listen ADDRESS      address to listen on (default 127.0.0.1)
  --port N              port (default 8081; 0 takes a free one, printed at start)
  --engine sqlite|redis where the boards are kept (default sqlite)
  --db FILE             the SQLite file (default zarvella-scores.db)
  --sync full|normal    SQLite's sync of each commit (default full: nothing acknowledged is lost)
  --redis HOST:PORT     the Redis server (default 127.0.0.1:6379)
  --redis-slots one|split
                        one: a submission counted and put on the board by one script, as one
                        server allows (default); split: counted in the player's slot, then put
                        on the board's, as a Redis Cluster requires
  --secret-file FILE    the secret that signs players' tokens (else ZARVELLA_SCORES_SECRET);
                        at least 32 characters, never shown or logged
  --threads N           request threads (default 32)
  --streak-board NAME   the streak board's name (default the build's STREAK_LEADERBOARD_ID)
  --score-board NAME    the total-score board's name (default the build's SCORE_LEADERBOARD_ID)
  --address-rate N      requests a second per client address, bursts of 10 x N (default 50; 0: off)
  --player-rate N       submissions a second per player, bursts of 10 x N (default 10; 0: off)
  --register-rate N     registrations a minute per address, bursts of 20 (default 12; 0: off)
  --help                this text

Stops cleanly on SIGTERM or SIGINT.
)";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                Options options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      // Parsing goes on after the help flag, so a wrong argument later still gives an error.
      options.help = true;
      continue;
    }
    if (i + 1 >= args.size()) return name + ": a value is expected after it (see --help)";
    // Takes the value and steps past it, whatever it looks like: in --db --sync the file is named
    // --sync.
    const std::string& value = args[++i];
    if (name == "--listen") {
      options.listen = value;
    } else if (name == "--port") {
      if (!toInt(value, 0, 65535, options.port)) return "--port: a number from 0 to 65535";
    } else if (name == "--engine") {
      if (value != "sqlite" && value != "redis") return "--engine: sqlite or redis";
      options.engine = value;
    } else if (name == "--db") {
      options.database = value;
    } else if (name == "--sync") {
      if (value != "full" && value != "normal") return "--sync: full or normal";
      options.fullSync = value == "full";
    } else if (name == "--redis") {
      // Splits at the last colon, so the host may hold colons itself; the host only has to be
      // non-empty, while the port is checked as a number.
      const std::size_t colon = value.rfind(':');
      int port = 0;
      if (colon == std::string::npos || colon == 0 ||
          !toInt(value.substr(colon + 1), 1, 65535, port))
        return "--redis: HOST:PORT is expected, as 127.0.0.1:6379";
      options.redis = value;
    } else if (name == "--redis-slots") {
      if (value != "one" && value != "split") return "--redis-slots: one or split";
      options.redisSplitSlots = value == "split";
    } else if (name == "--secret-file") {
      options.secretFile = value;
    } else if (name == "--threads") {
      if (!toInt(value, 1, 1024, options.threads)) return "--threads: a number from 1 to 1024";
    } else if (name == "--streak-board") {
      options.streakBoard = value;
    } else if (name == "--score-board") {
      options.scoreBoard = value;
    } else if (name == "--address-rate") {
      if (!toRate(value, options.limits.addressPerSecond)) return "--address-rate: a whole number";
      // The burst follows the rate, so a rate of 20 replaces the default burst with 200.
      options.limits.addressBurst = 10 * options.limits.addressPerSecond;
    } else if (name == "--player-rate") {
      if (!toRate(value, options.limits.playerPerSecond)) return "--player-rate: a whole number";
      options.limits.playerBurst = 10 * options.limits.playerPerSecond;
    } else if (name == "--register-rate") {
      double perMinute = 0;
      if (!toRate(value, perMinute)) return "--register-rate: a whole number";
      // The limits hold rates by the second: 12 a minute becomes 0.2. The burst for registrations
      // stays as the defaults had it.
      options.limits.registrationsPerSecond = perMinute / 60.0;
    } else {
      return name + ": unknown option (see --help)";
    }
  }
  // Checked after the loop because either name may come from the defaults or from an argument at
  // any position. Redis keys and fields are built from the board's name, so equal names would mix
  // the two boards.
  if (!isBoardName(options.streakBoard) || !isBoardName(options.scoreBoard) ||
      options.streakBoard == options.scoreBoard)
    return "--streak-board and --score-board: two different names of 1 to 64 letters, digits, "
           "'-', '_' or '.' are expected";
  return options;
}

}  // namespace zarvella::scores
