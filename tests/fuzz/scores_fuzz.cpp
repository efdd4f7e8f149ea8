// The score service's readers of a request against any bytes: a checked request or a clear
// problem, never a crash.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says which reader takes the rest.
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  static const std::vector<Board> boards = {{"zarvella-streak", BoardKind::streak},
                                            {"zarvella-total-score", BoardKind::total}};
  switch (data[0] % 3) {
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
