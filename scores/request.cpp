#include "scores/request.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "scores/rules.hpp"
#include "scores/token.hpp"

namespace zarvella::scores {

namespace {

using nlohmann::json;

constexpr std::size_t kLongestToken = 128;

Problem invalid(std::string field, std::string message) {
  return {400, "invalid_field", field, field + ": " + message};
}

// The body as a JSON object, or why it is not one.
Parsed<json> objectOf(std::string_view body) {
  json parsed;
  try {
    parsed = json::parse(body.begin(), body.end());
  } catch (const json::parse_error& e) {
    return Problem{400, "malformed_body", "",
                   "body: not JSON (at byte " + std::to_string(e.byte) + ")"};
  } catch (const json::exception&) {
    // A number beyond what a double holds, such as 1e999.
    return Problem{400, "malformed_body", "", "body: a number out of any range"};
  }
  if (!parsed.is_object())
    return Problem{400, "malformed_body", "", "body: a JSON object is expected"};
  return parsed;
}

// A name the client sent, quoted and cut short, safe to show whatever its bytes.
std::string quoted(const std::string& name) {
  return json(name.substr(0, 40)).dump(-1, ' ', true, json::error_handler_t::replace);
}

std::optional<Problem> unknownFields(const json& object, const std::set<std::string>& known) {
  for (const auto& [key, value] : object.items())
    if (!known.contains(key))
      return Problem{400, "unknown_field", "", "body: unknown field " + quoted(key)};
  return std::nullopt;
}

Parsed<std::string> text(const json& object, const std::string& field) {
  auto it = object.find(field);
  if (it == object.end()) return invalid(field, "missing");
  if (!it->is_string()) return invalid(field, "a string is expected");
  return it->get<std::string>();
}

bool isSubmissionId(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

}  // namespace

Parsed<SubmissionBody> parseSubmission(std::string_view body, const std::vector<Board>& boards) {
  Parsed<json> parsed = objectOf(body);
  if (auto* problem = std::get_if<Problem>(&parsed)) return *problem;
  const json& object = std::get<json>(parsed);
  if (auto problem = unknownFields(object, {"player", "token", "board", "value", "submission"}))
    return *problem;

  SubmissionBody submission;
  for (auto [field, target] :
       {std::pair{"player", &submission.player}, std::pair{"token", &submission.token},
        std::pair{"submission", &submission.id}}) {
    Parsed<std::string> value = text(object, field);
    if (auto* problem = std::get_if<Problem>(&value)) return *problem;
    *target = std::get<std::string>(value);
  }
  if (!isPlayerId(submission.player))
    return invalid("player", "a player id is 32 lowercase hexadecimal digits");
  if (submission.token.empty() || submission.token.size() > kLongestToken)
    return invalid("token", "a token is 1 to 128 characters");
  if (!isSubmissionId(submission.id))
    return invalid("submission", "a submission id is 8 to 64 letters, digits, '-' or '_'");

  Parsed<std::string> board = text(object, "board");
  if (auto* problem = std::get_if<Problem>(&board)) return *problem;
  bool known = false;
  for (const Board& b : boards)
    if (b.name == std::get<std::string>(board)) {
      submission.board = b;
      known = true;
    }
  if (!known) {
    std::string names;
    for (const Board& b : boards) names += (names.empty() ? "" : " or ") + b.name;
    return Problem{404, "unknown_board", "board", "board: no such board; the boards are " + names};
  }

  auto value = object.find("value");
  if (value == object.end()) return invalid("value", "missing");
  if (!value->is_number_integer()) return invalid("value", "a whole number is expected");
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
    return invalid("value", "out of range");
  submission.value = value->get<std::int64_t>();
  if (auto reason = outOfRange(submission.board.kind, submission.value))
    return invalid("value", *reason);
  return submission;
}

Parsed<std::monostate> parseRegistration(std::string_view body) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::monostate{};
  Parsed<json> parsed = objectOf(body);
  if (auto* problem = std::get_if<Problem>(&parsed)) return *problem;
  if (!std::get<json>(parsed).empty())
    return Problem{400, "unknown_field", "",
                   "body: a registration takes no fields (names are given by the service)"};
  return std::monostate{};
}

Parsed<ReadQuery> parseReadQuery(const std::map<std::string, std::string>& query,
                                 std::string_view countName, int defaultCount, int largestCount) {
  ReadQuery read;
  read.count = defaultCount;
  for (const auto& [name, value] : query) {
    if (name == "period") {
      if (value == "all")
        read.period = Period::allTime;
      else if (value == "week")
        read.period = Period::week;
      else
        return invalid("period", "\"all\" or \"week\" is expected");
    } else if (name == countName) {
      int n = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (error != std::errc() || end != value.data() + value.size() || n < 0 || n > largestCount ||
          (n == 0 && countName == "limit"))
        return invalid(name, "a whole number from " +
                                 std::string(countName == "limit" ? "1" : "0") + " to " +
                                 std::to_string(largestCount) + " is expected");
      read.count = n;
    } else {
      return Problem{400, "unknown_field", "", "query: unknown parameter " + quoted(name)};
    }
  }
  return read;
}

}  // namespace zarvella::scores
