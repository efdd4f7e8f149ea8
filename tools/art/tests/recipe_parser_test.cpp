/*
 * Checks the recipe parser from both sides: a valid file must yield the expected values and
 * defaults, and a broken one must raise a RecipeError that tells the reader where to look. Broken
 * recipes are made by changing a valid sample, while broken files are given as raw text; both go
 * through error_of, and the message is searched for fragments. Tests of load_recipes use real
 * paths, mostly a scratch folder, where picture numbers have to run on from one file to the next.
 */
#include "zarvella/art/recipe_parser.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sample_recipe.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;
using testing::sample_car;
using testing::sample_file;

// Turns the outcome into a string, so both tables can share it. If parsing succeeds, the
// placeholder comes back, matches no expected fragment and shows up in the failure output. Another
// exception type is not caught here and fails the test by itself.
std::string error_of(const std::string& text) {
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
  // Edits the parsed array in place; index 0 is picture 1 in the messages.
  std::function<void(json& cars)> breakIt;
  std::vector<std::string> expected;
};

// GoogleTest picks this up by argument type, so a failing case is shown by name instead of as raw
// bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, MessageNamesFileEntryAndField) {
  // Parsed anew for each case, so one case's damage cannot reach the next.
  json cars = json::parse(sample_file(2));
  GetParam().breakIt(cars);
  const std::string message = error_of(cars.dump(2));
  for (const std::string& part : GetParam().expected) {
    EXPECT_NE(message.find(part), std::string::npos)
        << "missing \"" << part << "\" in: " << message;
  }
}

// Pictures count from 1 but list positions in field names from 0, so a change to c[1] is expected
// under picture 2, and body[2][0] is the x of the third point. Some limits follow the car: at
// length 4.4 an outline x may run from -0.3 to 4.7, so 9.0 is refused. An unknown word should
// bring up the allowed ones, as 'glas' does glass. Several expected numbers come from the sample
// car, so changing its sizes means changing them here too.
const BrokenCase kBrokenCases[] = {
    {"MissingLength",
     [](json& c) { c[1]["size"].erase("length"); },
     {"cars.json", "picture 2 (\"Test Saloon\")", "'size.length'", "missing"}},
    {"LengthAsText",
     [](json& c) { c[0]["size"]["length"] = "4,4"; },
     {"picture 1", "'size.length'", "expected a number"}},
    {"OutlineShorterThanTheCar",
     [](json& c) { c[0]["size"]["length"] = 4.8; },
     {"picture 1", "'size.length'", "is 4.80 m but the side outline runs from 0.00 m to 4.40 m"}},
    {"OutlineLowerThanTheCar",
     [](json& c) { c[0]["size"]["height"] = 1.6; },
     {"picture 1", "'size.height'", "highest point is 1.42 m"}},
    {"PointWithFourNumbers",
     [](json& c) {
       // A point takes two or three numbers, so the fourth is what breaks it.
       c[0]["body"][2] = json::array({0.9, 0.95, 0.1, 3});
     },
     {"picture 1", "'body[2]'", "[x, y] or [x, y, corner radius]"}},
    {"PointPastTheCar",
     [](json& c) { c[0]["body"][2][0] = 9.0; },
     {"picture 1", "'body[2][0]'", "must be from -0.3 to 4.7"}},
    {"TooFewPoints",
     [](json& c) { c[0]["body"] = json::parse("[[0, 0.3], [4.4, 1.42], [4.4, 0.3]]"); },
     {"picture 1", "'body'", "at least 4 points"}},
    {"UnknownFill",
     [](json& c) { c[1]["side"][0]["fill"] = "glas"; },
     {"picture 2", "'side[0].fill'", "'glas' is not one of", "glass"}},
    {"ColourByName",
     [](json& c) { c[0]["paint"]["colour"] = "red"; },
     {"picture 1", "'paint.colour'", "#rrggbb"}},
    {"TwoKindsInOneFeature",
     [](json& c) {
       // This feature is already a line, so adding a circle gives it two kinds.
       c[0]["side"][1]["circle"] = json::array({1, 1, 0.1});
     },
     {"picture 1", "'side[1]'", "exactly one of shape, circle, line"}},
    {"MirrorOnTheSide",
     [](json& c) { c[0]["side"][0]["mirror"] = true; },
     {"picture 1", "'side[0].mirror'", "not a known field"}},
    {"UnknownBars",
     [](json& c) { c[0]["front"][1]["bars"] = "diagonal"; },
     {"picture 1", "'front[1].bars'", "'diagonal' is not one of"}},
    {"WheelbasePastTheNose",
     [](json& c) { c[0]["wheels"]["wheelbase"] = 3.6; },
     {"picture 1", "'wheels.wheelbase'", "past the car's length"}},
    {"WheelsTouching",
     [](json& c) { c[0]["wheels"]["wheelbase"] = 0.6; },
     {"picture 1", "'wheels.diameter'", "touch"}},
    {"WheelsTallerThanTheCar",
     [](json& c) { c[0]["wheels"]["diameter"] = 1.35; },
     {"picture 1", "'wheels.diameter'", "taller"}},
    {"TrackWiderThanTheCar",
     [](json& c) { c[0]["wheels"]["track"] = 1.75; },
     {"picture 1", "'wheels.track'", "must be from 0.3 to 1.7"}},
    {"TyreTooWide",
     [](json& c) { c[0]["wheels"]["tyreWidth"] = 0.9; },
     {"picture 1", "'wheels.tyreWidth'", "must be from 0.05 to 0.45"}},
    {"SingleWheelAtTheSide",
     [](json& c) { c[0]["wheels"]["single"] = "left"; },
     {"picture 1", "'wheels.single'", "front, rear"}},
    {"SectionGoingDown",
     [](json& c) { c[0]["section"][1][0] = 0.5; },
     {"picture 1", "'section[1][0]'", "must rise"}},
    {"PlanGoingBack",
     [](json& c) { c[0]["body3d"] = json::parse(R"({"plan": [[1.0, 0.1], [0.5, 0.0]]})"); },
     {"picture 1", "'body3d.plan[1][0]'", "must rise"}},
    {"CrownTallerThanHalfTheCar",
     [](json& c) { c[0]["body3d"] = json::parse(R"({"crown": 1.2})"); },
     {"picture 1", "'body3d.crown'", "must be from"}},
    {"ViewFromAbove",
     [](json& c) { c[0]["body3d"] = json::parse(R"({"view": "top"})"); },
     {"picture 1", "'body3d.view'", "front, rear"}},
    {"TwoToneAboveAndBelow",
     [](json& c) { c[0]["body3d"] = json::parse(R"({"twoTone": {"above": 1.0, "below": 0.6}})"); },
     {"picture 1", "'body3d.twoTone'", "exactly one of above or below"}},
    {"TwoToneAboveTheRoof",
     [](json& c) { c[0]["body3d"] = json::parse(R"({"twoTone": {"above": 2.5}})"); },
     {"picture 1", "'body3d.twoTone.above'", "must be from"}},
    {"TopPartPastTheNose",
     [](json& c) {
       // The second number of the second point, 9.0, is refused on a car 4.4 long, and the field
       // path has to lead down to that one number.
       c[0]["body3d"] = json::parse(R"({"top": [{"shape": [[0.0, 1.0], [0.1, 9.0], [0.1, 1.0]]}]})");
     },
     {"picture 1", "'body3d.top[0].shape[1][1]'", "must be from"}},
    {"SurfaceWithoutSpan",
     [](json& c) { c[0]["surfaces"][0]["along"] = json::array({1}); },
     {"picture 1", "'surfaces[0].along'", "[from x, to x]"}},
    {"MisspelledField",
     [](json& c) { c[0]["wheels"]["diamter"] = 0.6; },
     {"picture 1", "'wheels.diamter'", "not a known field"}},
    {"PictureOutOfOrder",
     [](json& c) { c[1]["picture"] = 3; },
     {"picture 2", "'picture'", "must be 2"}},
    {"FlagAsText",
     [](json& c) { c[1]["wheels"]["whitewall"] = "yes"; },
     {"picture 2", "'wheels.whitewall'", "true or false"}},
    {"RoundelWithoutNumber",
     [](json& c) { c[0]["side"][1] = json::parse(R"({"roundel": [2, 0.6, 0.2]})"); },
     {"picture 1", "'side[1].number'", "missing"}},
    {"EntryNotAnObject", [](json& c) { c[1] = 42; }, {"picture 2", "expected an object"}},
    {"EmptyName", [](json& c) { c[0]["car"] = ""; }, {"picture 1", "'car'", "empty"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, BrokenRecipe, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return info.param.name; });

// Holds raw text because a json value could not carry a syntax error.
struct BrokenFile {
  std::string name;
  std::string text;
  std::vector<std::string> expected;
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
  *os << c.name;
}

class BrokenRecipeFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenRecipeFile, MessageNamesTheProblem) {
  const std::string message = error_of(GetParam().text);
  for (const std::string& part : GetParam().expected) {
    EXPECT_NE(message.find(part), std::string::npos)
        << "missing \"" << part << "\" in: " << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecipeFile,
    ::testing::Values(BrokenFile{"SyntaxErrorGivesLine",
                                 "[\n  {\"picture\": 1,,}\n]",
                                 {"cars.json", "line 2", "not valid JSON"}},
                      BrokenFile{"TruncatedFile",
                                 "[\n{\"picture\": 1\n",
                                 {"cars.json", "line 3", "not valid JSON"}},
                      BrokenFile{"NotAnArray", "{\"picture\": 1}", {"cars.json", "array"}},
                      BrokenFile{"EmptyArray", "[]", {"cars.json", "no cars"}},
                      BrokenFile{"EmptyFile", "", {"cars.json", "not valid JSON"}}),
    [](const auto& info) { return info.param.name; });

TEST(RecipeParser, ReadsEveryGroupOfAValidFile) {
  const auto recipes = parse_recipes(sample_file(3), "cars.json");
  // ASSERT stops here on a wrong size, since the indexing below would run past the end.
  ASSERT_EQ(recipes.size(), 3u);
  const CarRecipe& car = recipes[0];
  EXPECT_EQ(recipes[2].picture, 3);
  EXPECT_EQ(car.car, "Test Saloon");
  EXPECT_DOUBLE_EQ(car.length, 4.4);
  EXPECT_DOUBLE_EQ(car.wheels.rear + car.wheels.wheelbase, 3.6);
  EXPECT_EQ(car.wheels.look.rim, RimStyle::Spokes);
  // Colour parts are stored from 0 to 1: 0xaa is 170, and 170 / 255 is about 0.667.
  EXPECT_NEAR(car.paint.b, 0xaa / 255.0, 1e-9);
  ASSERT_EQ(car.body.size(), 8u);
  EXPECT_DOUBLE_EQ(car.body[3].radius, 0.2);
  ASSERT_EQ(car.section.size(), 2u);
  ASSERT_EQ(car.surfaces.size(), 1u);
  EXPECT_EQ(car.surfaces[0].finish.fill, Fill::Glass);
  ASSERT_EQ(car.side.size(), 2u);
  EXPECT_EQ(car.side[1].kind, FeatureKind::Line);
  EXPECT_EQ(car.side[1].finish.fill, Fill::Shade);
  ASSERT_EQ(car.front.size(), 2u);
  EXPECT_TRUE(car.front[0].mirror);
  EXPECT_EQ(car.front[1].kind, FeatureKind::Grille);
  EXPECT_EQ(car.front[1].finish.fill, Fill::Dark);  // a grille's opening is dark unless told
  EXPECT_EQ(car.background.scene, Scene::Hills);
}

TEST(RecipeParser, OptionalFieldsTakeTheirDocumentedDefaults) {
  const auto car = parse_recipes(json::array({sample_car(1)}).dump(), "cars.json").at(0);
  EXPECT_DOUBLE_EQ(car.turn, 18.0);
  EXPECT_DOUBLE_EQ(car.pitch, 7.0);
  // Without a value of its own the shoulder sits at 0.6 of the height, here 0.852.
  EXPECT_DOUBLE_EQ(car.shoulder, 1.42 * 0.6);
  EXPECT_DOUBLE_EQ(car.wheels.look.rimSize, 0.62);
  // Zero stands for not given. It cannot clash with a given width, which must be at least 0.05.
  EXPECT_DOUBLE_EQ(car.wheels.look.tyreWidth, 0.0);  // a quarter of the diameter in 3D
  EXPECT_FALSE(car.wheels.singleFront);
  EXPECT_EQ(car.wheels.frontArch, Arch::Round);
  EXPECT_EQ(car.side[0].layer, Layer::Body);
  // Unset shows as a negative number; 0 would not do, as a recipe may give that depth.
  EXPECT_LT(car.side[0].depth, 0.0);  // follows the section
  EXPECT_DOUBLE_EQ(car.side[1].width, 0.012);
  EXPECT_EQ(car.front[1].count, 4);
  EXPECT_EQ(car.front[1].bars, Bars::Horizontal);
  EXPECT_EQ(car.background.sky, Sky::Day);
}

// A hex colour in fill becomes Fill::Custom with the colour kept beside it; 0x30 is 48, and 48 /
// 255 is about 0.188. The about field is let through, although a misspelled field is refused.
TEST(RecipeParser, AColourOfItsOwnAndANoteAreAccepted) {
  json car = sample_car(1);
  car["side"][0]["fill"] = "#102030";
  car["about"] = "a note for whoever edits this car";
  const auto recipe = parse_recipes(json::array({car}).dump(), "cars.json").at(0);
  EXPECT_EQ(recipe.side[0].finish.fill, Fill::Custom);
  EXPECT_NEAR(recipe.side[0].finish.custom.b, 0x30 / 255.0, 1e-9);
}

// Gives a test an empty folder named after it, so tests running side by side keep apart and
// leftovers of an aborted run are gone.
class RecipeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zarvella-art-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const json& cars) const {
    std::ofstream(dir_ / name) << cars.dump(1);
  }
  std::filesystem::path dir_;
};

TEST_F(RecipeFolder, FilesAreReadInNameOrderAndNumberedOn) {
  // Written in reverse, so the result depends on sorting by name and not on the order of creation.
  // Read the other way round, picture 3 would come where 1 is due. The text file must be skipped,
  // as it would not parse.
  write("cars-003-004.json", json::array({sample_car(3), sample_car(4)}));
  write("cars-001-002.json", json::array({sample_car(1), sample_car(2)}));
  std::ofstream(dir_ / "README.txt") << "not a recipe";
  const auto recipes = load_recipes(dir_);
  ASSERT_EQ(recipes.size(), 4u);
  EXPECT_EQ(recipes[3].picture, 4);
}

TEST_F(RecipeFolder, AGapInTheNumberingNamesTheFileAndPicture) {
  write("cars-001-002.json", json::array({sample_car(1), sample_car(2)}));
  // This file holds picture 4 where 3 is due. The message goes by the expected number, 3, not the
  // one found.
  write("cars-003-004.json", json::array({sample_car(4)}));
  try {
    load_recipes(dir_);
    // Reached only if nothing was thrown. FAIL records the failure and returns from the test, so
    // the handler below does not see it.
    FAIL() << "expected an error";
  } catch (const RecipeError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("cars-003-004.json: picture 3"), std::string::npos) << message;
    EXPECT_NE(message.find("must be 3"), std::string::npos) << message;
  }
}

TEST(RecipeParser, MissingFileIsNamed) {
  try {
    // Takes a path to a single file instead of a folder, and the message must repeat that path.
    load_recipes("/nonexistent/cars.json");
    FAIL() << "expected an error";
  } catch (const RecipeError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/cars.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace zarvella::art
