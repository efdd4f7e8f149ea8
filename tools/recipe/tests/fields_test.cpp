// The shared recipe reader: what each read accepts, and that every fault names file, entry and
// field.

#include "zarvella/recipe/fields.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace zarvella::recipe {
namespace {

using nlohmann::json;

enum class Shape { Round, Square };
// Pairs each word a document may hold with its value. The unknown_choice case expects the words
// listed as "round, square", so a new row or another order here changes that message.
constexpr Choice<Shape> kShapes[] = {{"round", Shape::Round}, {"square", Shape::Square}};

// Runs one read on a document whose place is fixed as entry 3 of cars.json, and gives back the
// text of the RecipeError it throws. A read that throws nothing gives "(no fault)", which equals
// none of the expected messages, so a bad value that is accepted fails its case.
std::string faultOf(const json& document, const std::function<void(Fields&)>& read) {
  Fields top(document, std::make_shared<const Place>(Place{"cars.json", "entry 3 (\"Mini\")"}));
  try {
    read(top);
  } catch (const RecipeError& error) {
    return error.what();
  }
  return "(no fault)";
}

// One row of the table below. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits and underscores. The message is the whole expected text, not a
// part of it.
struct Fault {
  const char* name;
  const char* document;
  std::function<void(Fields&)> read;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault. A
// failing case then shows its name.
void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

class FieldFault : public ::testing::TestWithParam<Fault> {};

// The JSON is parsed outside the try of faultOf, so a slip in a row's own document ends the test
// with a parse exception and is not taken for a reader's message.
TEST_P(FieldFault, IsToldWithFileEntryAndField) {
  EXPECT_EQ(faultOf(json::parse(GetParam().document), GetParam().read), GetParam().message);
}

// Nested keys are joined by dots and list items are counted from 0: item(1).item(1) of [[0, 1],
// [2, "x"]] reaches "x", told as points[1][1]. The 2.5 doors lie within 0 to 5 and fail for the
// fraction alone.
INSTANTIATE_TEST_SUITE_P(
    Reads, FieldFault,
    ::testing::Values(
        Fault{"missing", R"({})", [](Fields& f) { f.number("length", 1, 7); },
              "cars.json: entry 3 (\"Mini\"): field 'length': is missing"},
        Fault{"number_as_text", R"({"body": {"length": "3,05"}})",
              [](Fields& f) { f.object("body").number("length", 1, 7); },
              "cars.json: entry 3 (\"Mini\"): field 'body.length': expected a number from 1 to 7, "
              "got \"3,05\""},
        Fault{"number_out_of_range", R"({"length": 9.5})",
              [](Fields& f) { f.number("length", 1, 7); },
              "cars.json: entry 3 (\"Mini\"): field 'length': is 9.5 but must be from 1 to 7"},
        Fault{"integer_with_fraction", R"({"doors": 2.5})",
              [](Fields& f) { f.integer("doors", 0, 5); },
              "cars.json: entry 3 (\"Mini\"): field 'doors': expected a whole number from 0 to "
              "5, got 2.5"},
        Fault{"flag_as_text", R"({"fins": "yes"})", [](Fields& f) { f.flagOr("fins", false); },
              "cars.json: entry 3 (\"Mini\"): field 'fins': expected true or false, got \"yes\""},
        Fault{"colour_by_name", R"({"paint": "red"})", [](Fields& f) { f.colour("paint"); },
              "cars.json: entry 3 (\"Mini\"): field 'paint': expected a colour written "
              "\"#rrggbb\", got \"red\""},
        Fault{"colour_with_alpha_where_none_is_allowed", R"({"paint": "#11223344"})",
              [](Fields& f) { f.colour("paint"); },
              "cars.json: entry 3 (\"Mini\"): field 'paint': expected a colour written "
              "\"#rrggbb\", got \"#11223344\""},
        Fault{"unknown_choice", R"({"lamp": "oval"})",
              [](Fields& f) { f.choice<Shape>("lamp", kShapes); },
              "cars.json: entry 3 (\"Mini\"): field 'lamp': 'oval' is not one of round, square"},
        Fault{"list_item_path", R"({"points": [[0, 1], [2, "x"]]})",
              [](Fields& f) { f.field("points").item(1).item(1).number(0, 9); },
              "cars.json: entry 3 (\"Mini\"): field 'points[1][1]': expected a number from 0 to "
              "9, got \"x\""},
        Fault{"not_a_list", R"({"points": {}})", [](Fields& f) { f.field("points").size(); },
              "cars.json: entry 3 (\"Mini\"): field 'points': expected a list [ ... ], got an "
              "object"},
        Fault{"group_not_an_object", R"({"wheels": [1]})", [](Fields& f) { f.object("wheels"); },
              "cars.json: entry 3 (\"Mini\"): field 'wheels': expected an object { ... }, got a "
              "list"},
        Fault{"misspelt_key", R"({"body": {"lenght": 3}})",
              [](Fields& f) {
                Fields body = f.objectOrEmpty("body");
                body.numberOr("length", 1, 7, 3);
                // Must follow the reads, since a key counts as known once a read has asked for it.
                // The read above found no length and fell back to 3 without a fault, so only this
                // call notices lenght.
                body.rejectUnread();
              },
              "cars.json: entry 3 (\"Mini\"): field 'body.lenght': is not a known field (check "
              "the spelling)"},
        Fault{"own_rule_at_a_key", R"({})",
              [](Fields& f) { f.failAt("second", "is missing (needed because secondOn is set)"); },
              "cars.json: entry 3 (\"Mini\"): field 'second': is missing (needed because "
              "secondOn is set)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fields, ReadsWhatIsWrittenAndFallsBackWhereAKeyIsAbsent) {
  const json document = json::parse(
      R"({"about": "a free note", "length": 3.05, "doors": 2, "open": true, "name": "Mini",
          "paint": "#A0ff10", "lamp": "square", "trim": {"about": "also free"}})");
  Fields top(document, std::make_shared<const Place>(Place{"cars.json", ""}));
  EXPECT_DOUBLE_EQ(top.number("length", 1, 7), 3.05);
  EXPECT_EQ(top.integer("doors", 0, 5), 2);
  EXPECT_TRUE(top.flagOr("open", false));
  EXPECT_EQ(top.text("name"), "Mini");
  // Digits of either case are taken: A0 is 160, ff is 255 and 10 is 16. With no alpha written, the
  // colour is opaque at 255.
  const HexColour paint = top.colour("paint");
  EXPECT_EQ(paint.r, 0xa0);
  EXPECT_EQ(paint.g, 0xff);
  EXPECT_EQ(paint.b, 0x10);
  EXPECT_EQ(paint.a, 255);
  EXPECT_EQ(top.choice<Shape>("lamp", kShapes), Shape::Square);
  EXPECT_EQ(top.choiceOr<Shape>("grille", kShapes, Shape::Round), Shape::Round);
  EXPECT_EQ(top.integerOr("seats", 1, 9, 4), 4);
  EXPECT_DOUBLE_EQ(top.numberOr("height", 1, 2, 1.35), 1.35);
  // A group checks its own keys. The note under "about" passes here and at the top level although
  // no read asks for it.
  top.object("trim").rejectUnread();
  EXPECT_NO_THROW(top.rejectUnread());
}

TEST(Fields, AnEntryOfTheFileIsNamedInItsMessages) {
  const json document = json::parse(R"({"sounds": {"beep": {"gain": 2}}})");
  Fields top(document, std::make_shared<const Place>(Place{"sounds.json", ""}));
  const auto sounds = top.field("sounds").members();
  // Stops the test before sounds[0] is used on an empty list.
  ASSERT_EQ(sounds.size(), 1u);
  // The field path starts afresh at the entry: the message below says 'gain', not
  // 'sounds.beep.gain', and the entry's name stands before it.
  Fields beep = sounds[0].second.asEntry("sound 'beep'");
  try {
    beep.number("gain", 0, 1);
    FAIL();
  } catch (const RecipeError& error) {
    EXPECT_STREQ(error.what(),
                 "sounds.json: sound 'beep': field 'gain': is 2 but must be from 0 to 1");
  }
}

// Each refused text has its own flaw: five digits, a g as the last of eight digits, no #, nothing
// at all, and an alpha where none is allowed.
TEST(HexColours, TakeAlphaOnlyWhereAllowed) {
  EXPECT_FALSE(parseHexColour("#12345", false));
  EXPECT_FALSE(parseHexColour("#1234567g", true));
  EXPECT_FALSE(parseHexColour("123456", false));
  EXPECT_FALSE(parseHexColour("", true));
  EXPECT_FALSE(parseHexColour("#12345678", false));
  const auto withAlpha = parseHexColour("#12345678", true);
  ASSERT_TRUE(withAlpha);
  EXPECT_EQ(withAlpha->a, 0x78);
  EXPECT_EQ(parseHexColour("#123456", true)->a, 255);
}

TEST(Documents, ASyntaxErrorIsToldWithLineAndColumn) {
  try {
    parseDocument("[\n  {\"picture\": 1,,}\n]", "cars.json");
    FAIL();
  } catch (const RecipeError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("cars.json: line 2, column ", 0), 0u) << message;
    EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace zarvella::recipe
