#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sample_recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;
using testing::sample_car;
using testing::sample_file;

std::string error_of(const std::string& text)
{
    try {
        parse_recipes(text, "cars.json");
    } catch (const RecipeError& error) {
        return error.what();
    }
    return "(no error)";
}

// One broken recipe: a change to a valid two-car file and the words the
// message must contain (file, entry, field and the reason).
struct BrokenCase {
    std::string name;
    std::function<void(json& cars)> breakIt;
    std::vector<std::string> expected;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, MessageNamesFileEntryAndField)
{
    json cars = json::parse(sample_file(2));
    GetParam().breakIt(cars);
    const std::string message = error_of(cars.dump(2));
    for (const std::string& part : GetParam().expected) {
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
    }
}

const BrokenCase kBrokenCases[] = {
    {"MissingWheelbase", [](json& c) { c[1]["body"].erase("wheelbase"); },
     {"cars.json", "entry 2", "'body.wheelbase'", "missing"}},
    {"WheelbaseAsText", [](json& c) { c[0]["body"]["wheelbase"] = "2,6"; },
     {"entry 1", "'body.wheelbase'", "expected a number"}},
    {"WheelbaseOutOfRange", [](json& c) { c[0]["body"]["wheelbase"] = 9.0; },
     {"entry 1", "'body.wheelbase'", "from 1.2 to 4.8"}},
    {"UnknownRoofLine", [](json& c) { c[1]["body"]["roofLine"] = "fastbak"; },
     {"entry 2", "'body.roofLine'", "'fastbak' is not one of", "fastback"}},
    {"ColourByName", [](json& c) { c[0]["paint"]["colour"] = "red"; },
     {"entry 1", "'paint.colour'", "#rrggbb"}},
    {"MisspelledField", [](json& c) { c[0]["body"]["wheelbse"] = 2.6; },
     {"entry 1", "'body.wheelbse'", "not a known field"}},
    {"MisspelledGroup", [](json& c) { c[1]["detail"] = json::object(); },
     {"entry 2", "'detail'", "not a known field"}},
    {"PictureOutOfOrder", [](json& c) { c[1]["picture"] = 3; },
     {"entry 2", "'picture'", "must be 2"}},
    {"LengthDoesNotAddUp", [](json& c) { c[0]["body"]["length"] = 4.0; },
     {"entry 1", "'body.length'", "add up to 4.40 m"}},
    {"RoofTooLong", [](json& c) { c[0]["body"]["roofLength"] = 3.5; },
     {"entry 1", "'body.roofLength'", "does not fit"}},
    {"SecondColourMissing", [](json& c) { c[0]["paint"]["secondOn"] = "roof"; },
     {"entry 1", "'paint.second'", "missing"}},
    {"FoldedTopOnClosedCar", [](json& c) { c[0]["body"]["softTop"] = "folded"; },
     {"entry 1", "'body.softTop'", "open"}},
    {"WheelsTallerThanBody", [](json& c) { c[0]["wheels"]["diameter"] = 1.25; },
     {"entry 1", "'wheels.diameter'", "taller"}},
    {"WheelsTouching",
     [](json& c) {
         c[0]["body"]["wheelbase"] = 1.25;
         c[0]["body"]["rearOverhang"] = 2.35;
         c[0]["wheels"]["diameter"] = 1.2;
     },
     {"entry 1", "'wheels.diameter'", "touch"}},
    {"RaceNumberNotWhole", [](json& c) { c[0]["details"] = {{"raceNumber", 1.5}}; },
     {"entry 1", "'details.raceNumber'", "whole number"}},
    {"FlagAsText", [](json& c) { c[1]["details"] = {{"tailFins", "yes"}}; },
     {"entry 2", "'details.tailFins'", "true or false"}},
    {"MissingBackground", [](json& c) { c[0].erase("background"); },
     {"entry 1", "'background'", "missing"}},
    {"EntryNotAnObject", [](json& c) { c[1] = 42; }, {"entry 2", "expected an object"}},
    {"EmptyName", [](json& c) { c[0]["car"] = ""; }, {"entry 1", "'car'", "empty"}},
    {"BeltBelowBonnet", [](json& c) { c[0]["body"]["beltHeight"] = 0.6; },
     {"entry 1", "'body.beltHeight'", "bonnetHeight"}},
    {"ClearanceAboveNose", [](json& c) { c[0]["body"]["groundClearance"] = 0.75; },
     {"entry 1", "'body.groundClearance'"}},
    {"NotchbackWithoutBoot", [](json& c) { c[0]["body"].erase("bootLength"); },
     {"entry 1", "'body.bootLength'", "missing"}},
    {"GroupNotAnObject", [](json& c) { c[0]["wheels"] = json::array(); },
     {"entry 1", "'wheels'", "expected an object"}},
    {"NameShownInMessage", [](json& c) { c[0]["body"]["height"] = 0.1; },
     {"entry 1 (\"Test Saloon\")", "'body.height'"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, BrokenRecipe, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return info.param.name; });

struct BrokenFile {
    std::string name;
    std::string text;
    std::vector<std::string> expected;
};

void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class BrokenRecipeFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenRecipeFile, MessageNamesTheProblem)
{
    const std::string message = error_of(GetParam().text);
    for (const std::string& part : GetParam().expected) {
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecipeFile,
    ::testing::Values(BrokenFile{"SyntaxErrorGivesLine", "[\n  {\"picture\": 1,,}\n]", {"cars.json", "line 2", "not valid JSON"}},
                      BrokenFile{"TruncatedFile", "[\n{\"picture\": 1\n", {"cars.json", "line 3", "not valid JSON"}},
                      BrokenFile{"NotAnArray", "{\"picture\": 1}", {"cars.json", "array"}},
                      BrokenFile{"EmptyArray", "[]", {"cars.json", "no cars"}},
                      BrokenFile{"EmptyFile", "", {"cars.json", "not valid JSON"}}),
    [](const auto& info) { return info.param.name; });

TEST(RecipeParser, ReadsEveryGroupOfAValidFile)
{
    const auto recipes = parse_recipes(sample_file(3), "cars.json");
    ASSERT_EQ(recipes.size(), 3u);
    EXPECT_EQ(recipes[2].picture, 3);
    EXPECT_EQ(recipes[0].car, "Test Saloon");
    EXPECT_EQ(recipes[0].style, BodyStyle::Sedan);
    EXPECT_DOUBLE_EQ(recipes[0].body.wheelbase, 2.6);
    EXPECT_EQ(recipes[0].body.roofLine, RoofLine::Notchback);
    EXPECT_EQ(recipes[0].wheels.rim, RimStyle::Spokes);
    EXPECT_NEAR(recipes[0].paint.colour.b, 0xaa / 255.0, 1e-9);
    EXPECT_EQ(recipes[0].lights.front, FrontLamp::Rectangular);
    EXPECT_EQ(recipes[0].background.scene, Scene::Hills);
}

struct StyleDefault {
    std::string style;
    int doors;
    int sideWindows;
};

void PrintTo(const StyleDefault& s, std::ostream* os) { *os << s.style; }

class StyleDefaults : public ::testing::TestWithParam<StyleDefault> {};

TEST_P(StyleDefaults, DoorsAndWindowsFollowTheStyle)
{
    json car = sample_car(1);
    car["style"] = GetParam().style;
    const auto recipes = parse_recipes(json::array({car}).dump(), "cars.json");
    EXPECT_EQ(recipes[0].body.doors, GetParam().doors);
    EXPECT_EQ(recipes[0].body.sideWindows, GetParam().sideWindows);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleDefaults,
                         ::testing::Values(StyleDefault{"sedan", 4, 2}, StyleDefault{"coupe", 2, 1},
                                           StyleDefault{"wagon", 4, 3}, StyleDefault{"van", 2, 3},
                                           StyleDefault{"limousine", 4, 3}, StyleDefault{"supercar", 2, 1}),
                         [](const auto& info) { return info.param.style; });

TEST(RecipeParser, OptionalFieldsTakeTheirDocumentedDefaults)
{
    const auto recipe = parse_recipes(json::array({sample_car(1)}).dump(), "cars.json").at(0);
    EXPECT_DOUBLE_EQ(recipe.wheels.rimSize, 0.62);
    EXPECT_FALSE(recipe.wheels.whitewall);
    EXPECT_EQ(recipe.wheels.spokes, 5);
    EXPECT_EQ(recipe.details.bumpers, Bumpers::Body);
    EXPECT_EQ(recipe.details.mirrors, Mirrors::Door);
    EXPECT_EQ(recipe.paint.secondOn, SecondColourUse::None);
    EXPECT_EQ(recipe.background.sky, Sky::Day);
    EXPECT_NEAR(recipe.body.cPillar, 0.12, 1e-9);
}

TEST(RecipeParser, SkyColoursCanBeOverridden)
{
    json car = sample_car(1);
    car["background"]["skyTop"] = "#102030";
    const auto recipe = parse_recipes(json::array({car}).dump(), "cars.json").at(0);
    EXPECT_NEAR(recipe.background.skyTop.r, 0x10 / 255.0, 1e-9);
    EXPECT_NEAR(recipe.background.skyTop.b, 0x30 / 255.0, 1e-9);
}

TEST(RecipeParser, MissingFileIsNamed)
{
    try {
        load_recipes("/nonexistent/cars.json");
        FAIL() << "expected an error";
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/cars.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace zarvella::art
