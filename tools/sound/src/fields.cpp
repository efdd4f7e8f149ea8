/*
 * Wraps JSON values so that each read checks the type and range, and each failure carries the
 * file, sound and path. Going down through field, item or members makes a child that shares the
 * place and extends the path. field also records its key, which is what rejectUnread later
 * compares with the keys present.
 */
#include "fields.hpp"

#include <cmath>
#include <sstream>

#include "zarvella/sound/recipe_parser.hpp"

namespace zarvella::sound {

namespace {

std::string kindOf(const nlohmann::json& value) {
  if (value.is_string()) return "text";
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "true/false";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

}  // namespace

// The stream's default of six significant digits applies: 0.5 stays 0.5, while 1234567 becomes
// 1.23457e+06.
std::string showNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string faultMessage(const Place& place, std::string_view path, std::string_view problem) {
  std::string message = place.file + ": ";
  if (!place.sound.empty()) message += "sound '" + place.sound + "'" + (path.empty() ? ": " : ", ");
  if (!path.empty()) message += std::string(path) + ": ";
  return message + std::string(problem);
}

// Only a pointer to the JSON value is kept, so the parsed document must outlive this object and
// its children.
Fields::Fields(const nlohmann::json& value, std::shared_ptr<const Place> place, std::string path)
    : value_(&value), place_(std::move(place)), path_(std::move(path)) {}

void Fields::fail(std::string_view problem) const {
  throw RecipeError(faultMessage(*place_, path_, problem));
}

void Fields::expectObject() const {
  if (!value_->is_object()) fail("must be an object, not " + kindOf(*value_));
}

// Under "voices[0]" the key "gain" becomes "voices[0].gain"; at the top the key stands alone,
// without a dot.
std::string Fields::childPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

bool Fields::has(std::string_view key) const {
  expectObject();
  return value_->contains(key);
}

Fields Fields::field(std::string_view key) {
  expectObject();
  const auto found = value_->find(key);
  if (found == value_->end()) fail("field '" + std::string(key) + "' is missing");
  // This is the only place a key is marked as read. Asking has() alone does not count, so a field
  // that is merely tested is still reported as unknown.
  read_.emplace(key);
  return Fields(*found, place_, childPath(key));
}

std::optional<Fields> Fields::optionalField(std::string_view key) {
  if (!has(key)) return std::nullopt;
  return field(key);
}

std::size_t Fields::size() const {
  if (!value_->is_array()) fail("must be a list, not " + kindOf(*value_));
  return value_->size();
}

Fields Fields::item(std::size_t index) const {
  // Called for its check that the value is a list; the index itself is not checked and must be
  // below size().
  size();
  return Fields((*value_)[index], place_, path_ + "[" + std::to_string(index) + "]");
}

std::vector<std::pair<std::string, Fields>> Fields::members() const {
  expectObject();
  std::vector<std::pair<std::string, Fields>> result;
  for (const auto& [key, value] : value_->items())
    result.emplace_back(key, Fields(value, place_, childPath(key)));
  return result;
}

double Fields::number(double low, double high) const {
  if (!value_->is_number()) fail("must be a number, not " + kindOf(*value_));
  const double value = value_->get<double>();
  if (!std::isfinite(value) || value < low || value > high) {
    fail(showNumber(value) + " is outside " + showNumber(low) + " to " + showNumber(high));
  }
  return value;
}

int Fields::integer(int low, int high) const {
  const double value = number(low, high);
  // Judges the value, not its spelling, so 3.0 passes as 3 and 2.5 is refused.
  if (value != std::floor(value)) fail(showNumber(value) + " must be a whole number");
  return static_cast<int>(value);
}

std::string Fields::text() const {
  if (!value_->is_string()) fail("must be text, not " + kindOf(*value_));
  return value_->get<std::string>();
}

double Fields::number(std::string_view key, double low, double high) {
  return field(key).number(low, high);
}

double Fields::numberOr(std::string_view key, double low, double high, double fallback) {
  // The fallback is for an absent key only; a key with a wrong type or range still fails.
  return has(key) ? number(key, low, high) : fallback;
}

std::string Fields::text(std::string_view key) {
  return field(key).text();
}

// Call this after the last read, and on the same object that did the reading: a copy has its own
// set of keys. Nested objects need their own call.
void Fields::rejectUnread() const {
  for (const auto& [key, value] : value_->items()) {
    if (key == "about" || read_.contains(key)) continue;
    fail("unknown field '" + key + "'");
  }
}

}  // namespace zarvella::sound
