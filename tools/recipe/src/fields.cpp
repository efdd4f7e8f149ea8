/*
 * Reads recipe values out of parsed JSON with type and range checks, turning each failure into a
 * RecipeError that names its place. A Fields view points at one value and carries its file, entry
 * and dotted path; asking it for a key or an item makes a child view with a longer path. Reads by
 * key go through field(), which also notes the key in the parent, and rejectUnread() later
 * compares those notes with the keys present. It therefore belongs after all the reads, on the
 * same view that made them.
 */
#include "zarvella/recipe/fields.hpp"

#include <cmath>
#include <sstream>

namespace zarvella::recipe {

namespace {

// A value as the message shows it: scalars as written, lists and objects by their kind.
std::string describe(const nlohmann::json& value) {
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  std::string shown = value.dump();
  // Keeps long values within 40 characters: 37 of the value and three dots.
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return shown;
}

std::string rangeText(double low, double high) {
  return "from " + showNumber(low) + " to " + showNumber(high);
}

// Gives -1 for anything that is not a hex digit, which the caller tests for.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::pair<int, int> lineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

std::optional<HexColour> parseHexColour(std::string_view text, bool allowAlpha) {
  const bool plain = text.size() == 7;
  const bool withAlpha = allowAlpha && text.size() == 9;
  // The length is settled before text[0] is read, so an empty text is turned away without touching
  // it.
  if ((!plain && !withAlpha) || text[0] != '#') return std::nullopt;
  std::uint8_t parts[4] = {0, 0, 0, 255};
  // Each step takes two digits after the '#'. For "#aa3322", i = 0 gives 170, i = 2 gives 51 and i
  // = 4 gives 34; the alpha part then keeps its 255.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = hexDigit(text[i + 1]);
    const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    parts[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return HexColour{parts[0], parts[1], parts[2], parts[3]};
}

// The stream's default precision is six significant digits, so 1234567 would show as 1.23457e+06.
std::string showNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string faultMessage(const Place& place, std::string_view path, std::string_view problem) {
  std::string message = place.file;
  if (!place.entry.empty()) message += ": " + place.entry;
  if (!path.empty()) message += ": field '" + std::string(path) + "'";
  return message + ": " + std::string(problem);
}

nlohmann::json parseDocument(std::string_view text, std::string_view fileName) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    const auto [line, column] = lineAndColumn(text, error.byte);
    std::string reason = error.what();
    // The library's text carries its own position after "parse error". Cutting at the next colon
    // drops it, since line and column are already given; if the pattern is not found, the whole
    // text is kept.
    const auto colon = reason.find(": ", reason.find("parse error"));
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
    throw RecipeError(std::string(fileName) + ": line " + std::to_string(line) + ", column " +
                      std::to_string(column) + ": not valid JSON: " + reason);
  }
}

// Only the address of the value is kept, so a view must not be made from a temporary JSON value.
Fields::Fields(const nlohmann::json& value, std::shared_ptr<const Place> place, std::string path)
    : value_(&value), place_(std::move(place)), path_(std::move(path)) {}

// The new view starts with an empty path and its own record of read keys; what is read through it
// does not count as read here.
Fields Fields::asEntry(std::string entry) const {
  return Fields(*value_, std::make_shared<const Place>(Place{place_->file, std::move(entry)}));
}

void Fields::fail(std::string_view problem) const {
  throw RecipeError(faultMessage(*place_, path_, problem));
}

void Fields::failAt(std::string_view key, std::string_view problem) const {
  throw RecipeError(faultMessage(*place_, childPath(key), problem));
}

void Fields::expectObject() const {
  if (!value_->is_object()) fail("expected an object { ... }, got " + describe(*value_));
}

// Path "wheels" and key "wheelbase" give "wheels.wheelbase"; at the top of an entry the key stands
// alone.
std::string Fields::childPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Asking does not mark the key as read, so a key that is only tested for is still reported by
// rejectUnread().
bool Fields::has(std::string_view key) const {
  expectObject();
  return value_->contains(key);
}

Fields Fields::field(std::string_view key) {
  expectObject();
  const auto found = value_->find(key);
  if (found == value_->end()) failAt(key, "is missing");
  // Noted before the value's type or range is checked, and only in this view: a copy made earlier
  // does not learn of it.
  read_.emplace(key);
  return Fields(*found, place_, childPath(key));
}

std::optional<Fields> Fields::optionalField(std::string_view key) {
  if (!has(key)) return std::nullopt;
  return field(key);
}

Fields Fields::object(std::string_view key) {
  Fields group = field(key);
  group.expectObject();
  return group;
}

Fields Fields::objectOrEmpty(std::string_view key) {
  // Static because the returned view holds a pointer to it and outlives this call.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  if (has(key)) return object(key);
  return Fields(kEmpty, place_, childPath(key));
}

// Listing the members does not mark them as read.
std::vector<std::pair<std::string, Fields>> Fields::members() const {
  expectObject();
  std::vector<std::pair<std::string, Fields>> result;
  for (const auto& [key, value] : value_->items()) {
    result.emplace_back(key, Fields(value, place_, childPath(key)));
  }
  return result;
}

std::size_t Fields::size() const {
  if (!value_->is_array()) fail("expected a list [ ... ], got " + describe(*value_));
  return value_->size();
}

Fields Fields::item(std::size_t index) const {
  // size() first makes sure that this is a list. Indexes count from 0, so the first item of
  // "sounds" has the path "sounds[0]".
  if (index >= size()) fail("has no item " + std::to_string(index));
  return Fields((*value_)[index], place_, path_ + "[" + std::to_string(index) + "]");
}

double Fields::number(double low, double high) const {
  if (!value_->is_number()) {
    fail("expected a number " + rangeText(low, high) + ", got " + describe(*value_));
  }
  const double value = value_->get<double>();
  // Both bounds are allowed values.
  if (!std::isfinite(value) || value < low || value > high) {
    fail("is " + showNumber(value) + " but must be " + rangeText(low, high));
  }
  return value;
}

int Fields::integer(int low, int high) const {
  // Judged by value and not by spelling: 3.0 is accepted as 3, while 3.5 is refused.
  const bool whole =
      value_->is_number() && value_->get<double>() == std::floor(value_->get<double>());
  if (!whole)
    fail("expected a whole number " + rangeText(low, high) + ", got " + describe(*value_));
  // The range check comes before the conversion, so the number is known to fit an int.
  return static_cast<int>(number(low, high));
}

bool Fields::flag() const {
  if (!value_->is_boolean()) fail("expected true or false, got " + describe(*value_));
  return value_->get<bool>();
}

std::string Fields::text() const {
  if (!value_->is_string()) fail("expected text in quotes, got " + describe(*value_));
  return value_->get<std::string>();
}

HexColour Fields::colour() const {
  if (value_->is_string()) {
    // False turns off the form with alpha, so "#rrggbbaa" fails here like any other malformed
    // text.
    if (auto parsed = parseHexColour(value_->get<std::string>(), false)) return *parsed;
  }
  fail("expected a colour written \"#rrggbb\", got " + describe(*value_));
}

double Fields::number(std::string_view key, double low, double high) {
  return field(key).number(low, high);
}

double Fields::numberOr(std::string_view key, double low, double high, double fallback) {
  // The fallback covers only an absent key; a value that is present but wrong still fails. The
  // fallback itself is not checked against the range.
  return has(key) ? number(key, low, high) : fallback;
}

int Fields::integer(std::string_view key, int low, int high) {
  return field(key).integer(low, high);
}

int Fields::integerOr(std::string_view key, int low, int high, int fallback) {
  return has(key) ? integer(key, low, high) : fallback;
}

bool Fields::flagOr(std::string_view key, bool fallback) {
  return has(key) ? field(key).flag() : fallback;
}

std::string Fields::text(std::string_view key) {
  return field(key).text();
}

HexColour Fields::colour(std::string_view key) {
  return field(key).colour();
}

// failAt() throws, so one call reports one key. Nested objects keep their own records and need a
// call of their own.
void Fields::rejectUnread() const {
  expectObject();
  for (const auto& [key, value] : value_->items()) {
    if (key == "about" || read_.contains(key)) continue;
    failAt(key, "is not a known field (check the spelling)");
  }
}

}  // namespace zarvella::recipe
