#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvella {

// A JSON value read from the score service's answers: small, strict, and safe on any bytes
// (a depth limit, no exceptions). The game builds its few requests itself.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // The value the whole text holds, or none where it is not JSON.
  static std::optional<JsonValue> parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // The member, or a null value where there is none (or this is no object).
  const JsonValue& operator[](std::string_view name) const;
  const std::vector<JsonValue>& items() const { return items_; }
  std::optional<std::string> string() const;
  // A whole number within the range of 64-bit integers, or none.
  std::optional<int64_t> whole() const;

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  bool flag_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue, std::less<>> members_;
};

// A JSON string literal of the text, quotes included.
std::string jsonQuoted(std::string_view text);

}  // namespace zarvella
