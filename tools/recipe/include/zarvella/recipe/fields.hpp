#pragma once

// Typed, checked reading of the JSON recipe files the art and sound tools draw from. A value
// knows where it sits (file, entry, dotted field path), so every problem becomes one line a
// publisher can act on:
//   cars.json: entry 12 ("Tucker 48"): field 'body.height': is 9 but must be from 0.9 to 3.2
// Objects remember which keys were read, so a misspelt field is reported instead of ignored.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvella::recipe {

// Every fault of a recipe file; what() is the whole message.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value sits: the file, and the entry inside it ("sound 'beep'", "arts.next_button");
// the entry is empty above the entries.
struct Place {
  std::string file;
  std::string entry;
};

// One word a publisher writes for a choice field, and what it means.
template <typename E>
struct Choice {
  std::string_view name;
  E value;
};

// A colour written "#rrggbb" (or "#rrggbbaa" where alpha is allowed), each part 0 to 255.
struct HexColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

std::optional<HexColour> parseHexColour(std::string_view text, bool allowAlpha);

// Numbers in messages as a person writes them: 900, 0.5.
std::string showNumber(double value);

// "file: entry: field 'path': problem", leaving out the parts that are empty.
std::string faultMessage(const Place& place, std::string_view path, std::string_view problem);

// A view of one JSON value of a recipe; the document must outlive it.
class Fields {
 public:
  Fields(const nlohmann::json& value, std::shared_ptr<const Place> place, std::string path = "");

  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }
  const Place& place() const { return *place_; }

  // The same value seen as the top of another entry, e.g. one sound of the file's "sounds".
  Fields asEntry(std::string entry) const;

  // Objects.
  bool has(std::string_view key) const;
  Fields field(std::string_view key);  // must be there
  std::optional<Fields> optionalField(std::string_view key);
  Fields object(std::string_view key);         // must be there and be an object
  Fields objectOrEmpty(std::string_view key);  // a missing optional group reads as empty
  // Name -> value, sorted by name.
  std::vector<std::pair<std::string, Fields>> members() const;

  // Lists.
  std::size_t size() const;
  Fields item(std::size_t index) const;

  bool isNumber() const { return value_->is_number(); }
  double number(double low, double high) const;
  int integer(int low, int high) const;
  bool flag() const;
  std::string text() const;
  HexColour colour() const;  // "#rrggbb"

  template <typename E>
  E choice(std::span<const Choice<E>> options) const {
    const std::string word = text();
    for (const auto& option : options) {
      if (option.name == word) return option.value;
    }
    std::string names;
    for (const auto& option : options)
      names += (names.empty() ? "" : ", ") + std::string(option.name);
    fail("'" + word + "' is not one of " + names);
  }
  template <typename E>
  E choice(std::initializer_list<Choice<E>> options) const {
    return choice(std::span<const Choice<E>>(options.begin(), options.size()));
  }

  // The same reads by key; the "Or" forms give the fallback when the key is absent.
  double number(std::string_view key, double low, double high);
  double numberOr(std::string_view key, double low, double high, double fallback);
  int integer(std::string_view key, int low, int high);
  int integerOr(std::string_view key, int low, int high, int fallback);
  bool flagOr(std::string_view key, bool fallback);
  std::string text(std::string_view key);
  HexColour colour(std::string_view key);
  template <typename E>
  E choice(std::string_view key, std::span<const Choice<E>> options) {
    return field(key).choice(options);
  }
  template <typename E>
  E choiceOr(std::string_view key, std::span<const Choice<E>> options, E fallback) {
    return has(key) ? choice(key, options) : fallback;
  }

  // Reports the first key of this object that nothing read. "about" is a free note anywhere.
  void rejectUnread() const;

  [[noreturn]] void fail(std::string_view problem) const;
  // A fault of one key of this object, whether or not the key is there.
  [[noreturn]] void failAt(std::string_view key, std::string_view problem) const;

 private:
  void expectObject() const;
  std::string childPath(std::string_view key) const;

  const nlohmann::json* value_;
  std::shared_ptr<const Place> place_;
  std::string path_;
  std::set<std::string, std::less<>> read_;
};

// Parses a whole recipe file; a syntax error is told with the file, line and column.
nlohmann::json parseDocument(std::string_view text, std::string_view fileName);

}  // namespace zarvella::recipe
