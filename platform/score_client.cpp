/*
 * Carries the player's scores to a score service and brings the leaderboards back. submit() puts a
 * score in an outbox that is kept at once; pump(), which must be called regularly, matches the
 * link's answers to inFlight_ by id and then lets sendDue() send the next request. Registration
 * and submissions go out one at a time under a shared retry delay, while board reads run beside
 * them and fill views_. load() belongs before the first submit(), so that kept identity, numbering
 * and outbox carry on.
 */
#include "platform/score_client.hpp"

#include <algorithm>

#include "platform/json_reader.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kHeader = "zarvella scores 1";
constexpr int kTopLines = 10;
constexpr int kNeighbours = 2;
constexpr int64_t kFirstDelayMs = 1000;
constexpr int64_t kLongestDelayMs = 60000;
constexpr int64_t kLargestMade = INT64_C(999999999999);
constexpr int64_t kLargestScore = INT64_C(999999999);

// Both limits are inclusive and count bytes, not characters.
bool allOf(std::string_view text, size_t least, size_t most, bool (*ok)(char)) {
  return text.size() >= least && text.size() <= most && std::all_of(text.begin(), text.end(), ok);
}
bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool idChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_';
}
bool tokenChar(char c) { return idChar(c) || c == '.'; }
bool boardChar(char c) { return idChar(c) || c == '.'; }
// Refuses tabs and newlines, which would break the kept lines, but lets bytes from 0x80 up
// through, so UTF-8 names pass.
bool nameChar(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; }

// Even an empty line gives one empty field, so callers may use front and back without a check.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  while (true) {
    size_t tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line = line.substr(tab + 1);
  }
}

// A path segment: the boards' and players' names are plain, but a publisher's setting is not
// the service's to trust either.
std::string segment(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (idChar(c) || c == '.' || c == '~') {
      out += c;
    } else {
      // A slash becomes %2F and a space %20, so a name cannot add a path segment or a query of its
      // own.
      out += '%';
      out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += digits[c & 0xF];
    }
  }
  return out;
}

// Status 0 counts as no answer at all, alongside the service's own errors from 500 up.
bool unreachable(int status) { return status == 0 || status >= 500; }

}  // namespace

// Returns an empty string for an address that may be used, and otherwise a sentence to show.
std::string scoresAddressFault(const std::string& address) {
  auto fault = [&](const std::string& why) {
    return "the score service's address \"" + address + "\" " + why +
           "; the scores stay on this device";
  };
  if (address.find_first_of(" \t\r\n\"\\<>") != std::string::npos)
    return fault("is not an address");
  if (address.starts_with("https://") && address.size() > 8) return {};
  if (!address.starts_with("http://")) return fault("is not an http:// or https:// address");
  std::string_view rest = std::string_view(address).substr(7);
  // A bracketed host holds colons itself, so it is cut at its bracket, any other at the port or
  // path: "localhost:8080/x" gives "localhost". With the closing bracket missing, npos + 1 is 0
  // and the empty host is refused below.
  std::string_view host = rest.starts_with("[") ? rest.substr(0, rest.find(']') + 1)
                                                : rest.substr(0, rest.find_first_of(":/"));
  // The digits-and-dots test keeps out a host name that merely begins with 127.
  bool loopback = host.starts_with("127.") &&
                  host.find_first_not_of("0123456789.") == std::string_view::npos;
  if (host == "localhost" || host == "[::1]" || loopback) return {};
  return fault("is http:// to another machine, where a player's token would travel in the clear: "
               "https:// is needed");
}

// The prefix starts each submission's id, so devices need different seeds to make different ids.
// load() replaces it with the kept one.
ScoreClient::ScoreClient(ScoreLink& link, ScoreKeep& keep, uint64_t seed)
    : link_(link), keep_(keep), random_(seed) {
  static const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) prefix_ += digits[random_() % 16];
}

// Each board has two views side by side, all time at board * 2 and the week after it; a name added
// twice keeps its first place.
void ScoreClient::addBoard(const std::string& name) {
  if (std::find(boards_.begin(), boards_.end(), name) != boards_.end()) return;
  boards_.push_back(name);
  views_.resize(boards_.size() * 2);
}

std::string ScoreClient::load(std::string_view kept, const std::string& where) {
  std::string notice;
  auto broken = [&](int number, const std::string& why) {
    if (notice.empty()) notice = where + ":" + std::to_string(number) + ": " + why + "; passed over";
  };
  int number = 0;
  while (!kept.empty()) {
    size_t end = kept.find('\n');
    std::string_view line = kept.substr(0, end);
    kept = end == std::string_view::npos ? std::string_view() : kept.substr(end + 1);
    ++number;
    if (number == 1) {
      // Without the right header nothing is read, as the lines could mean something else.
      if (line != kHeader) {
        notice = where + ":1: not the scores of this game; its lines are not read";
        return notice;
      }
      continue;
    }
    std::vector<std::string_view> f = fields(line);
    // The last field of a device or a score line is its number.
    std::optional<int64_t> last = parseWhole(f.back(), -kLargestMade, kLargestMade);
    if (f[0] == "player" && f.size() == 4 && allOf(f[1], 32, 32, lowerHex) &&
        allOf(f[2], 1, 128, tokenChar) && allOf(f[3], 1, 64, nameChar)) {
      player_ = f[1];
      token_ = f[2];
      name_ = f[3];
    } else if (f[0] == "device" && f.size() == 3 && allOf(f[1], 16, 16, lowerHex) && last &&
               *last >= 0) {
      // The count continues with its prefix, so no id is used twice: after a kept 7 the next
      // submission ends in -8.
      prefix_ = f[1];
      made_ = uint64_t(*last);
    } else if (f[0] == "score" && f.size() == 4 && allOf(f[1], 8, 64, idChar) &&
               allOf(f[2], 1, 64, boardChar) && last && *last >= -kLargestScore &&
               *last <= kLargestScore) {
      outbox_.push_back({std::string(f[1]), std::string(f[2]), *last});
    } else if (!line.empty()) {
      broken(number, "not a line of the scores");
    }
  }
  return notice;
}

// The header must come first, as load() insists on it. The player line is left out until there is
// a registration.
std::string ScoreClient::keptText() const {
  std::string text(kHeader);
  text += '\n';
  if (!player_.empty()) text += "player\t" + player_ + '\t' + token_ + '\t' + name_ + '\n';
  text += "device\t" + prefix_ + '\t' + std::to_string(made_) + '\n';
  for (const Pending& p : outbox_)
    text += "score\t" + p.submission + '\t' + p.board + '\t' + std::to_string(p.value) + '\n';
  return text;
}

void ScoreClient::keepNow() { keep_.keep(keptText()); }

// Only a wish: the registration goes out from a later pump(), once no other request or delay is in
// the way.
void ScoreClient::signIn() { wantSignIn_ = true; }

void ScoreClient::submit(const std::string& board, int64_t value) {
  // The id is fixed here and kept with the score, so sending it again, even after a restart,
  // repeats the same id.
  outbox_.push_back({prefix_ + '-' + std::to_string(++made_), board, value});
  keepNow();
}

uint64_t ScoreClient::send(ScoreRequest request, InFlight what) {
  // Replaces the 0 the callers put there. The request is entered in inFlight_ before it goes to
  // the link, so that its answer can be matched.
  request.id = ++lastId_;
  inFlight_[request.id] = what;
  link_.send(std::move(request));
  return lastId_;
}

void ScoreClient::refreshBoards() {
  if (readsOut_ > 0) return;  // the last reads are still on their way
  sendReads();
}

// Asks for the top of each board in both periods and, once registered, for the lines around the
// player: three boards make 6 reads or 12. Each adds to readsOut_, and until all are answered
// refreshBoards() does nothing.
void ScoreClient::sendReads() {
  readsFailed_ = false;
  for (size_t board = 0; board < boards_.size(); ++board) {
    for (BoardPeriod period : {BoardPeriod::AllTime, BoardPeriod::Week}) {
      std::string query = period == BoardPeriod::AllTime ? "?period=all" : "?period=week";
      std::string base = "/v1/boards/" + segment(boards_[board]);
      send({0, true, "GET", base + "/top" + query + "&limit=" + std::to_string(kTopLines), ""},
           {Sent::Top, board, period});
      ++readsOut_;
      if (player_.empty()) continue;
      send({0, true, "GET",
            base + "/players/" + segment(player_) + query + "&span=" + std::to_string(kNeighbours),
            ""},
           {Sent::Around, board, period});
      ++readsOut_;
    }
  }
}

void ScoreClient::sendDue(int64_t nowMs) {
  if (sending_ || nowMs < nextTryMs_) return;
  if (player_.empty()) {
    // A waiting score is reason enough to register, even if signIn() was never called.
    if (!wantSignIn_ && outbox_.empty()) return;
    sending_ = true;
    send({0, false, "POST", "/v1/players", "{}"}, {Sent::Register});
    return;
  }
  if (outbox_.empty()) return;
  // The score stays at the front of the outbox until it is answered, so a failed try loses
  // nothing.
  const Pending& next = outbox_.front();
  sending_ = true;
  send({0, false, "POST", "/v1/scores",
        "{\"player\":" + jsonQuoted(player_) + ",\"token\":" + jsonQuoted(token_) +
            ",\"board\":" + jsonQuoted(next.board) + ",\"value\":" + std::to_string(next.value) +
            ",\"submission\":" + jsonQuoted(next.submission) + "}"},
       {Sent::Submit});
}

void ScoreClient::failed(int64_t nowMs, double retryAfterSeconds) {
  ++failures_;
  // The delay doubles from 1000 ms: 2000, 4000 and so on to 32000, then 64000 cut to 60000.
  // Capping the shift at 6 keeps it from overflowing after many failures, and failures_ was raised
  // first, so it is not negative.
  int64_t delay = std::min(kLongestDelayMs, kFirstDelayMs << std::min(failures_ - 1, 6));
  // Spread out, so that the players a down service kept waiting do not all return at once.
  delay = int64_t(double(delay) * (0.75 + 0.5 * double(random_() % 1000) / 1000.0));
  // A wait the service names replaces the computed one entirely, without the spread or the longest
  // delay: 2.5 seconds gives 2500 ms.
  if (retryAfterSeconds > 0) delay = int64_t(retryAfterSeconds * 1000);
  nextTryMs_ = nowMs + delay;
}

// Answers come before sending, so a finished submission makes room for the next in the same call.
// Returns whether a known answer arrived; an unknown id is passed over.
bool ScoreClient::pump(int64_t nowMs) {
  bool changed = false;
  for (const ScoreAnswer& answer : link_.answers()) {
    auto found = inFlight_.find(answer.id);
    if (found == inFlight_.end()) continue;
    // Copied, because the erase below ends the entry's life.
    InFlight sent = found->second;
    inFlight_.erase(found);
    if (sent.what == Sent::Top || sent.what == Sent::Around) {
      --readsOut_;
      if (!readView(answer, sent)) readsFailed_ = true;
      // Reads touch only reach_, not the retry delay of the submissions. A status such as 404
      // leaves reach_ as it was.
      if (unreachable(answer.status)) reach_ = Reach::Offline;
      else if (answer.status == 200) reach_ = Reach::Online;
      changed = true;
      continue;
    }
    sending_ = false;
    answered(answer, sent, nowMs);
    changed = true;
  }
  sendDue(nowMs);
  return changed;
}

void ScoreClient::answered(const ScoreAnswer& answer, const InFlight& sent, int64_t nowMs) {
  std::optional<JsonValue> body = JsonValue::parse(answer.body);
  std::string message = body ? (*body)["error"]["message"].string().value_or("") : "";
  // Too many requests, 429, waits like an outage but does not count as offline. The outbox is
  // untouched in both cases.
  if (unreachable(answer.status) || answer.status == 429) {
    if (unreachable(answer.status)) reach_ = Reach::Offline;
    failed(nowMs, answer.retryAfterSeconds);
    return;
  }
  reach_ = Reach::Online;
  if (sent.what == Sent::Register) {
    std::optional<std::string> player = body ? (*body)["player"].string() : std::nullopt;
    std::optional<std::string> token = body ? (*body)["token"].string() : std::nullopt;
    std::optional<std::string> name = body ? (*body)["name"].string() : std::nullopt;
    // The same limits as load() sets, so a player accepted here can also be read back from the
    // kept text.
    if (answer.status != 201 || !player || !token || !name || !allOf(*player, 32, 32, lowerHex) ||
        !allOf(*token, 1, 128, tokenChar) || !allOf(*name, 1, 64, nameChar)) {
      log("games service: the score service did not register the player (" +
          std::to_string(answer.status) + (message.empty() ? "" : ": " + message) + ")");
      failed(nowMs, 0);
      return;
    }
    player_ = *player;
    token_ = *token;
    name_ = *name;
    failures_ = 0;
    log("games service: signed in as " + name_);
    keepNow();
    return;
  }
  // A submission: acknowledged, or refused for good, it leaves the outbox either way; a token
  // the service no longer knows (its secret changed) means registering afresh and sending again.
  if (outbox_.empty()) return;
  // The outbox stays as it is. With player_ empty, the sendDue() that ends this pump() registers
  // again, and the score follows under its old id.
  if (answer.status == 401) {
    log("games service: the score service no longer knows this player; registering afresh");
    player_.clear();
    token_.clear();
    name_.clear();
    keepNow();
    return;
  }
  // A copy, since the log below still needs the score after it has left the outbox.
  const Pending done = outbox_.front();
  outbox_.pop_front();
  failures_ = 0;
  if (answer.status != 200) {
    log("games service: the score service refused " + done.board + " " +
        std::to_string(done.value) + " (" + std::to_string(answer.status) +
        (message.empty() ? "" : ": " + message) + ")");
  }
  // Kept only after the answer: if the app stops before this, the score is sent again with the
  // same id.
  keepNow();
}

// A failed read returns before the view is touched, so the lines shown earlier stay.
bool ScoreClient::readView(const ScoreAnswer& answer, const InFlight& sent) {
  if (answer.status != 200) return false;
  std::optional<JsonValue> body = JsonValue::parse(answer.body);
  if (!body) return false;
  // Board 1 has its all-time view at index 2 and its week at 3, as view() reckons too.
  BoardView& view = views_[sent.board * 2 + (sent.period == BoardPeriod::Week ? 1 : 0)];
  std::vector<BoardLine> lines;
  for (const JsonValue& entry : (*body)["entries"].items()) {
    std::optional<int64_t> rank = entry["rank"].whole();
    std::optional<int64_t> value = entry["value"].whole();
    std::optional<std::string> name = entry["name"].string();
    std::optional<std::string> player = entry["player"].string();
    // One incomplete entry is left out without failing the rest; a body with no entries gives an
    // empty list.
    if (!rank || !value || !name || !allOf(*name, 1, 64, nameChar)) continue;
    // Before registration no line is marked as the player's own.
    lines.push_back({*rank, *name, *value, player && *player == player_ && !player_.empty()});
  }
  if (sent.what == Sent::Top) {
    view.top = std::move(lines);
    view.loaded = true;
  } else {
    view.around = std::move(lines);
    // None where the answer gives no whole-number rank.
    view.rank = (*body)["rank"].whole();
  }
  return true;
}

const BoardView& ScoreClient::view(size_t board, BoardPeriod period) const {
  return views_.at(board * 2 + (period == BoardPeriod::Week ? 1 : 0));
}

}  // namespace zarvella
