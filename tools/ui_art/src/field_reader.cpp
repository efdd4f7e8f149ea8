/*
 * Checks one JSON value against its field rule and turns it into a FieldValue. readField picks the
 * reader by the rule's kind; colours also need the recipe's named colours, numbers and choices
 * need the limits or words in the rule. Failures describe only what was expected, and nothing is
 * converted before its JSON type has been checked.
 */
#include "field_reader.hpp"

#include <sstream>

#include "seam/number_text.hpp"

namespace zarvella::ui_art {

namespace {

// Shared by both number failures, so a wrong type and a wrong size name the same limits.
std::string rangeText(const FieldRule& rule) {
  return "a number from " + formatNumber(rule.low) + " to " + formatNumber(rule.high);
}

Expected<FieldValue> readColour(const nlohmann::json& value, const NamedColours& colours) {
  if (!value.is_string()) return Failure{"expected a colour as text, #rrggbb or a colour name"};
  std::string text = value.get<std::string>();
  // Hex is tried first, so a name that reads as a hex colour could never be reached in the map.
  if (auto hex = parseHexColour(text)) return FieldValue{*hex};
  auto named = colours.find(text);
  if (named != colours.end()) return FieldValue{named->second};
  return Failure{"'" + text + "' is neither #rrggbb(aa) nor a name from \"colours\""};
}

Expected<FieldValue> readNumber(const FieldRule& rule, const nlohmann::json& value) {
  if (!value.is_number()) return Failure{"expected " + rangeText(rule)};
  double number = value.get<double>();
  // Both limits are allowed values: with a rule from 0 to 10, 10 passes and 10.5 is refused.
  if (number < rule.low || number > rule.high) {
    return Failure{formatNumber(number) + " is out of range; expected " + rangeText(rule)};
  }
  return FieldValue{number};
}

Expected<FieldValue> readChoice(const FieldRule& rule, const nlohmann::json& value) {
  std::string words(rule.choices);
  if (value.is_string()) {
    // The choices are one text with spaces between the words. Whole words are compared, case
    // included, so part of a word or two words together do not match.
    std::istringstream list(words);
    std::string word;
    while (list >> word) {
      if (word == value.get<std::string>()) return FieldValue{word};
    }
  }
  return Failure{"expected one of: " + words};
}

// An empty list is valid and gives no boxes, while one bad item refuses the whole list. Sizes of 0
// or less are kept as written, since the size of the art is not known here; resolvePlace can turn
// them into real ones.
Expected<FieldValue> readBoxes(const nlohmann::json& value) {
  const char* wanted =
      "expected a list of places [x, y, width, height] (a width or height of 0 or less counts from "
      "the far edge)";
  if (!value.is_array()) return Failure{wanted};
  std::vector<Box> boxes;
  for (const auto& item : value) {
    if (!item.is_array() || item.size() != 4) return Failure{wanted};
    for (const auto& part : item) {
      if (!part.is_number()) return Failure{wanted};
    }
    Box box{item[0].get<double>(), item[1].get<double>(), item[2].get<double>(),
            item[3].get<double>()};
    boxes.push_back(box);
  }
  return FieldValue{boxes};
}

}  // namespace

Expected<FieldValue> readField(const FieldRule& rule, const nlohmann::json& value,
                               const NamedColours& colours) {
  switch (rule.kind) {
    case FieldKind::Colour:
      return readColour(value, colours);
    case FieldKind::Number:
      return readNumber(rule, value);
    case FieldKind::Flag:
      // Only a JSON true or false passes; 0, 1 or "true" as text are refused.
      if (!value.is_boolean()) return Failure{"expected true or false"};
      return FieldValue{value.get<bool>()};
    case FieldKind::Choice:
      return readChoice(rule, value);
    case FieldKind::Boxes:
      return readBoxes(value);
  }
  // Reached only when the kind is none of the cases above.
  return Failure{"unknown field kind"};
}

}  // namespace zarvella::ui_art
