#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "colour.hpp"
#include "geometry.hpp"

namespace zarvella::ui_art {

// The kinds of value a recipe field takes.
enum class FieldKind {
  Colour,  // #rrggbb, #rrggbbaa or a name from the recipe's colours
  Number,  // within the field's range
  Flag,    // true or false
  Choice,  // one word of the field's list
  Boxes,   // a list of [x, y, w, h] places, in the art's own units
};

struct FieldRule {
  std::string_view name;
  FieldKind kind = FieldKind::Number;
  double low = 0;
  double high = 0;
  std::string_view choices = "";  // for a choice, its words separated by blanks
};

using FieldValue = std::variant<Colour, double, bool, std::string, std::vector<Box>>;

// The checked fields of one art: its family's values with the art's own on top. Every field a
// style reads has been checked against the style's list when the recipe was read.
class Params {
 public:
  void set(std::string name, FieldValue value) { values_[std::move(name)] = std::move(value); }
  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }

  Colour colour(std::string_view name) const;
  double number(std::string_view name) const;
  bool flag(std::string_view name) const;
  std::string choice(std::string_view name) const;
  std::vector<Box> boxes(std::string_view name) const;

 private:
  template <typename T>
  T get(std::string_view name) const {
    auto found = values_.find(name);
    if (found == values_.end()) return T{};
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : T{};
  }

  std::map<std::string, FieldValue, std::less<>> values_;
};

}  // namespace zarvella::ui_art
