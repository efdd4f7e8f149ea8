// The score service's readers of a request against any bytes, and the whole API over a store
// that answers at once: a checked request or a clear problem, never a crash.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "scores/api.hpp"
#include "scores/request.hpp"
#include "scores/rules.hpp"
#include "scores/token.hpp"

namespace {

using namespace zarvella::scores;

void expectClear(const Problem& problem) {
  if (problem.status < 400 || problem.status > 499 || problem.code.empty() ||
      problem.message.empty())
    std::abort();
}

// key=value pairs split at '&', as a query string arrives decoded.
std::map<std::string, std::string> queryOf(std::string_view text) {
  std::map<std::string, std::string> query;
  while (!text.empty()) {
    const std::string_view pair = text.substr(0, text.find('&'));
    text.remove_prefix(std::min(text.size(), pair.size() + 1));
    const std::size_t equals = pair.find('=');
    query.emplace(std::string(pair.substr(0, equals)),
                  equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
  }
  return query;
}

// A store that counts every submission and has one entry in every view.
class AnsweringStore final : public ScoreStore {
 public:
  SubmitResult submit(const Submission& s, std::int64_t) override {
    return {Outcome::accepted, "", s.value, s.value};
  }
  std::vector<Entry> top(const std::string&, Period, std::int64_t, int) override {
    return {{1, std::string(32, 'a'), 5}};
  }
  Standing around(const std::string&, Period, std::int64_t, const std::string& player,
                  int) override {
    return {Entry{1, player, 5}, {{1, player, 5}}};
  }
  void import(const std::vector<ImportedPlayer>&, const Board&, const Board&,
              std::int64_t) override {}
  std::string engine() const override { return "fuzz"; }
};

class FixedClock final : public Clock {
 public:
  std::int64_t nowMs() const override { return 1'798'200'000'000; }
};

// METHOD, PATH, QUERY and BODY on lines of their own, as the HTTP layer hands them over.
ApiRequest requestOf(std::string_view text) {
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    part = text.substr(0, end);
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  ApiRequest request{std::string(parts[0]), std::string(parts[1]), queryOf(parts[2]),
                     std::string(text), "127.0.0.1"};
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says which reader takes the rest.
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  static const std::vector<Board> boards = {{"zarvella-streak", BoardKind::streak},
                                            {"zarvella-total-score", BoardKind::total}};
  switch (data[0] % 4) {
    case 0: {
      auto parsed = parseSubmission(rest, boards);
      if (auto* problem = std::get_if<Problem>(&parsed)) {
        expectClear(*problem);
      } else {
        const SubmissionBody& s = std::get<SubmissionBody>(parsed);
        if (!isPlayerId(s.player) || outOfRange(s.board.kind, s.value)) std::abort();
      }
      break;
    }
    case 1: {
      auto parsed = parseRegistration(rest);
      if (auto* problem = std::get_if<Problem>(&parsed)) expectClear(*problem);
      break;
    }
    case 3: {
      static AnsweringStore store;
      static const Signer signer("the fuzzer's secret, long enough to sign");
      static const FixedClock clock;
      static Api api(store, signer, clock, boards, Limits{0, 0, 0, 0, 0, 0});
      const ApiResponse response = api.handle(requestOf(rest));
      if (response.status < 200 || response.status > 599) std::abort();
      if (response.status >= 400 && response.body["error"].value("message", "").empty())
        std::abort();
      response.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      break;
    }
    default: {
      auto parsed = parseReadQuery(queryOf(rest), "limit", 10, kLargestTop);
      if (auto* problem = std::get_if<Problem>(&parsed))
        expectClear(*problem);
      else if (std::get<ReadQuery>(parsed).count < 1 ||
               std::get<ReadQuery>(parsed).count > kLargestTop)
        std::abort();
    }
  }
  return 0;
}
