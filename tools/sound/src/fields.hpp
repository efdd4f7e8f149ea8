#pragma once

// Typed, checked access to one JSON value of a recipe. Each value knows where
// it sits (file, sound, dotted field path), so any problem becomes a message a
// publisher can act on. Objects remember which keys were read, so a misspelt
// field is reported instead of silently ignored.

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvella::sound {

struct Place {
  std::string file;
  std::string sound;  // empty above the sounds
};

class Fields {
 public:
  Fields(const nlohmann::json& value, std::shared_ptr<const Place> place, std::string path);

  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }

  bool has(std::string_view key) const;
  Fields field(std::string_view key);  // must be there
  std::optional<Fields> optionalField(std::string_view key);

  // Arrays.
  std::size_t size() const;
  Fields item(std::size_t index) const;

  // Objects read as name -> value, sorted by name.
  std::vector<std::pair<std::string, Fields>> members() const;

  double number(double low, double high) const;
  int integer(int low, int high) const;
  std::string text() const;
  bool isNumber() const { return value_->is_number(); }

  double number(std::string_view key, double low, double high);
  double numberOr(std::string_view key, double low, double high, double fallback);
  std::string text(std::string_view key);

  // A word from a fixed list, e.g. the wave names.
  template <typename E>
  E choice(std::initializer_list<std::pair<std::string_view, E>> options) const {
    const std::string word = text();
    for (const auto& [name, value] : options) {
      if (name == word) return value;
    }
    std::string names;
    for (const auto& option : options)
      names += (names.empty() ? "" : ", ") + std::string(option.first);
    fail("'" + word + "' is not one of " + names);
  }

  // Reports the first key of this object that nothing asked for ("about" is a free note).
  void rejectUnread() const;

  [[noreturn]] void fail(std::string_view problem) const;

 private:
  void expectObject() const;
  std::string childPath(std::string_view key) const;

  const nlohmann::json* value_;
  std::shared_ptr<const Place> place_;
  std::string path_;
  std::set<std::string, std::less<>> read_;
};

// Numbers in messages as a person writes them: 900, 0.5.
std::string showNumber(double value);

// The message every recipe fault is reported with.
std::string faultMessage(const Place& place, std::string_view path, std::string_view problem);

}  // namespace zarvella::sound
