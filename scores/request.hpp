#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scores/types.hpp"

namespace zarvella::scores {

// Why a request was not served: the HTTP status, a code a client can act on, the field at
// fault (empty for the request as a whole) and a sentence naming what and where.
struct Problem {
  int status = 400;
  std::string code;
  std::string field;
  std::string message;
};

template <typename T>
using Parsed = std::variant<T, Problem>;

// A submission's body as the client sent it, every field checked for its shape and range.
struct SubmissionBody {
  std::string player;
  std::string token;
  Board board;
  std::int64_t value = 0;
  std::string id;
};

// The body of a submission: a JSON object with exactly the fields player, token, board, value
// and submission.
Parsed<SubmissionBody> parseSubmission(std::string_view body, const std::vector<Board>& boards);

// The body of a registration: empty, or an empty JSON object.
Parsed<std::monostate> parseRegistration(std::string_view body);

// The options of a read: the view (period=all|week) and how many entries (limit for the top,
// span on each side for a player's neighbours).
struct ReadQuery {
  Period period = Period::allTime;
  int count = 10;
};

inline constexpr int kLargestTop = 100;
inline constexpr int kLargestSpan = 25;

Parsed<ReadQuery> parseReadQuery(const std::map<std::string, std::string>& query,
                                 std::string_view countName, int defaultCount, int largestCount);

}  // namespace zarvella::scores
