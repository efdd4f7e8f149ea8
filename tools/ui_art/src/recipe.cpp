/*
 * Turns the recipe's JSON text into a finished set of fields for each art. RecipeReader reads
 * colours first, then families, then arts, because the later steps look names up in what the
 * earlier ones stored. A family must fill every field of its style, and an art starts as a copy of
 * its family and may override fields. The value readers report a bad value by throwing, readFields
 * turns that into a Failure, and the first Failure ends the reading.
 */
#include "recipe.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "file_text.hpp"
#include "zarvella/recipe/fields.hpp"

namespace zarvella::ui_art {

namespace {

using nlohmann::json;
using NamedColours = std::map<std::string, Colour, std::less<>>;

// A colour is #rrggbb(aa) or a name from the recipe's "colours".
Colour readColour(const recipe::Fields& value, const NamedColours& colours) {
  const std::string text = value.text();
  // Hex is tried first, so a text that reads as hex is not looked up as a name.
  if (auto hex = parseHexColour(text)) return *hex;
  auto named = colours.find(text);
  if (named != colours.end()) return named->second;
  value.fail("'" + text + "' is neither #rrggbb(aa) nor a name from \"colours\"");
}

// Compares whole words split at blanks. A value that is not a string becomes an empty one, which
// no listed word equals, so it ends in the same message as a wrong word.
std::string readWord(const FieldRule& rule, const recipe::Fields& value) {
  const std::string words(rule.choices);
  const std::string given = value.json().is_string() ? value.text() : "";
  std::istringstream list(words);
  std::string word;
  while (list >> word) {
    if (word == given) return word;
  }
  value.fail("expected one of: " + words);
}

// Stores the four numbers as written: [10, 20, -10, 0] keeps its -10 and 0, and nothing here works
// them out against the far edge.
std::vector<Box> readBoxes(const recipe::Fields& value) {
  const char* wanted =
      "expected a list of places [x, y, width, height] (a width or height of 0 or less counts from "
      "the far edge)";
  if (!value.json().is_array()) value.fail(wanted);
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const recipe::Fields item = value.item(i);
    if (!item.json().is_array() || item.size() != 4) item.fail(wanted);
    double parts[4];
    for (std::size_t k = 0; k < 4; ++k) {
      if (!item.item(k).isNumber()) item.fail(wanted);
      parts[k] = item.item(k).json().get<double>();
    }
    boxes.push_back(Box{parts[0], parts[1], parts[2], parts[3]});
  }
  return boxes;
}

// Checks one recipe value against its field of the style.
FieldValue readField(const FieldRule& rule, const recipe::Fields& value,
                     const NamedColours& colours) {
  switch (rule.kind) {
    case FieldKind::Colour:
      return readColour(value, colours);
    case FieldKind::Number:
      return value.number(rule.low, rule.high);
    case FieldKind::Flag:
      return value.flag();
    case FieldKind::Choice:
      return readWord(rule, value);
    case FieldKind::Boxes:
      return readBoxes(value);
  }
  value.fail("unknown field kind");
}

// Reads one recipe: colours_ and families_ fill up as it goes, so a reader serves a single text.
class RecipeReader {
 public:
  explicit RecipeReader(std::string_view fileName) : fileName_(fileName) {}

  Expected<Recipe> read(std::string_view text) {
    json top;
    try {
      top = json::parse(text);
    } catch (const json::parse_error& error) {
      return fail("", "", parseMessage(error.what()));
    }
    if (!top.is_object()) return fail("", "", "the recipe must be one JSON object");
    // An unknown entry is refused, so a misspelt one is not silently dropped. "about" may be
    // present or not, and its content is not looked at.
    for (const auto& [key, value] : top.items()) {
      if (key != "about" && key != "colours" && key != "families" && key != "arts") {
        return fail(key, "", "unknown entry; expected about, colours, families and arts");
      }
    }
    for (const char* part : {"colours", "families", "arts"}) {
      if (!top.contains(part) || !top[part].is_object()) {
        return fail(part, "", "missing, or not an object");
      }
    }
    if (auto failure = readColours(top["colours"])) return *failure;
    if (auto failure = readFamilies(top["families"])) return *failure;
    return readArts(top["arts"]);
  }

 private:
  static std::string parseMessage(std::string what) {
    // The library's message opens with a bracketed id; the text after the first "] " is kept, or
    // the whole message if there is none.
    size_t bracket = what.find("] ");
    return "not valid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
  }

  // Builds texts such as "palette.json: families.badge: field 'style': missing", leaving out the
  // entry or field when it is empty.
  Failure fail(std::string_view entry, std::string_view field, std::string_view message) const {
    std::string text(fileName_);
    if (!entry.empty()) text += ": " + std::string(entry);
    if (!field.empty()) text += ": field '" + std::string(field) + "'";
    return Failure{text + ": " + std::string(message)};
  }

  // Named colours must be hex themselves; one name cannot refer to another.
  std::optional<Failure> readColours(const json& colours) {
    for (const auto& [name, value] : colours.items()) {
      std::optional<Colour> colour;
      if (value.is_string()) colour = parseHexColour(value.get<std::string>());
      if (!colour) return fail("colours." + name, "", "expected a colour #rrggbb or #rrggbbaa");
      colours_[name] = *colour;
    }
    return std::nullopt;
  }

  std::optional<Failure> readFamilies(const json& families) {
    // Holds the styles that the pointer below points into, so it must live through the loop.
    std::vector<Style> styles = allStyles();
    for (const auto& [name, entry] : families.items()) {
      std::string where = "families." + name;
      if (!entry.is_object()) return fail(where, "", "expected an object of fields");
      if (!entry.contains("style") || !entry["style"].is_string()) {
        return fail(where, "style", "missing; it names the way the family is drawn");
      }
      std::string styleName = entry["style"].get<std::string>();
      const Style* style = nullptr;
      for (const Style& candidate : styles) {
        if (candidate.name == styleName) style = &candidate;
      }
      if (!style) return fail(where, "style", "no style '" + styleName + "'; " + styleList(styles));
      Params params;
      if (auto failure = readFields(*style, entry, where, params, "style")) return failure;
      // Completeness is checked here alone: arts copy a whole family and can replace fields but
      // not remove them.
      for (const FieldRule& rule : style->fields) {
        if (!params.has(rule.name)) return fail(where, rule.name, "missing");
      }
      families_.emplace(name, ArtRecipe{*style, std::move(params)});
    }
    return std::nullopt;
  }

  Expected<Recipe> readArts(const json& arts) {
    Recipe recipe;
    for (const auto& [name, entry] : arts.items()) {
      std::string where = "arts." + name;
      if (!entry.is_object()) return fail(where, "", "expected an object with a \"family\"");
      if (!entry.contains("family") || !entry["family"].is_string()) {
        return fail(where, "family", "missing; it names the family the art is drawn in");
      }
      std::string familyName = entry["family"].get<std::string>();
      auto family = families_.find(familyName);
      if (family == families_.end()) {
        return fail(where, "family", "no family '" + familyName + "' in \"families\"");
      }
      // A copy, so the overrides of one art do not reach others of the same family.
      ArtRecipe art = family->second;
      if (auto failure = readFields(art.style, entry, where, art.params, "family")) {
        return *failure;
      }
      recipe.arts.emplace(name, std::move(art));
    }
    return recipe;
  }

  // Reads the fields of a family (whose entry also names its style) or of an art (which also names
  // its family).
  std::optional<Failure> readFields(const Style& style, const json& entry, const std::string& where,
                                    Params& params, std::string_view ownKey) {
    // The place passes on the file and entry for the errors thrown below.
    const recipe::Fields fields(
        entry, std::make_shared<const recipe::Place>(recipe::Place{std::string(fileName_), where}));
    try {
      for (const auto& [key, value] : fields.members()) {
        // The key naming the style or family is not a drawing field and would be refused below.
        if (key == ownKey) continue;
        const FieldRule* rule = nullptr;
        for (const FieldRule& candidate : style.fields) {
          if (candidate.name == key) rule = &candidate;
        }
        if (!rule)
          return fail(where, key, "not a field of style '" + std::string(style.name) + "'");
        params.set(key, readField(*rule, value, colours_));
      }
    } catch (const recipe::RecipeError& error) {
      // Thrown faults become the same Failure the other checks return, so callers handle one kind.
      return Failure{error.what()};
    }
    return std::nullopt;
  }

  static std::string styleList(const std::vector<Style>& styles) {
    std::string text = "styles are:";
    for (const Style& style : styles) {
      text += ' ';
      text.append(style.name);
    }
    return text;
  }

  // A view: the caller's string must outlive the reader.
  std::string_view fileName_;
  NamedColours colours_;
  std::map<std::string, ArtRecipe, std::less<>> families_;
};

}  // namespace

// Gives null for an art without an entry; the pointer holds while the recipe lives and its entry
// stays.
const ArtRecipe* Recipe::find(std::string_view art) const {
  auto found = arts.find(art);
  return found == arts.end() ? nullptr : &found->second;
}

Expected<Recipe> parseRecipe(std::string_view fileName, std::string_view text) {
  return RecipeReader(fileName).read(text);
}

Expected<Recipe> loadRecipe(const std::filesystem::path& folder) {
  std::filesystem::path path = folder / kRecipeFileName;
  auto text = readFileText(path);
  if (!text) return Failure{text.error()};
  // The temporary path string lasts until parseRecipe returns, as the reader's view of it needs.
  return parseRecipe(path.string(), *text);
}

}  // namespace zarvella::ui_art
