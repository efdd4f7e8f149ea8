/*
 * Checks how the recipe is parsed, how its faults are reported and whether it covers the arts of
 * the layouts. Faults come from two sides: a tiny recipe built from three strings with one piece
 * broken, and the shipped recipe with one value overwritten. Both go through parseRecipe as text,
 * and the error must name the entry and the field. The last tests use checkRecipeCovers to match
 * arts from the layouts against the entries of a recipe.
 */
#include "recipe.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "art_list.hpp"
#include "file_text.hpp"
#include "render.hpp"
#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

// A whole recipe with one family and one art; each case breaks one piece of it.
std::string recipeText(const std::string& colours, const std::string& family,
                       const std::string& art) {
  // The arguments are the inside of each object without its braces, which lets a case append to
  // one: kArt followed by , "glow": 1 is still a well-formed object.
  return "{\"colours\": {" + colours + "},\n\"families\": {\"veils\": {" + family +
         "}},\n\"arts\": {\"dialog_shade\": {" + art + "}}}\n";
}

// These three together form a valid recipe, as the first test shows. A case that changes one of
// them can therefore fail only for that change.
const std::string kColours = "\"dark\": \"#102030\"";
const std::string kFamily = "\"style\": \"shade\", \"colour\": \"dark\", \"vignette\": 0.5";
const std::string kArt = "\"family\": \"veils\"";

TEST(Recipe, ReadsNamedColoursAndLetsAnArtOverrideItsFamily) {
  auto recipe =
      parseRecipe("palette.json", recipeText(kColours, kFamily, kArt + ", \"vignette\": 0.2"));
  ASSERT_TRUE(recipe.ok()) << recipe.error();
  const ArtRecipe* shade = recipe->find("dialog_shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->style.name, "shade");
  // The family says 0.5 and the art 0.2; the art's own value wins.
  EXPECT_DOUBLE_EQ(shade->params.number("vignette"), 0.2);
  Colour colour = shade->params.colour("colour");
  // The art gives no colour, so it comes from the family, where "dark" is looked up among the
  // named colours. 0x10 is 16, and 16 / 255 is about 0.063, so channels are stored from 0 to 1.
  EXPECT_NEAR(colour.r, 0x10 / 255.0, 1e-9);
  EXPECT_NEAR(colour.b, 0x30 / 255.0, 1e-9);
  // A name without an entry gives null and no error, so callers have to check the pointer.
  EXPECT_EQ(recipe->find("nothing"), nullptr);
}

struct BrokenRecipe {
  const char* what;
  std::string text;
  std::vector<std::string> fragments;
};

void PrintTo(const BrokenRecipe& c, std::ostream* out) {
  *out << c.what;
}

class RecipeFault : public ::testing::TestWithParam<BrokenRecipe> {};

TEST_P(RecipeFault, IsToldWithFileEntryAndField) {
  auto recipe = parseRecipe("palette.json", GetParam().text);
  ASSERT_FALSE(recipe.ok());
  // rfind with position 0 looks only at the start of the string, so the error must begin with the
  // file name and not merely contain it.
  EXPECT_EQ(recipe.error().rfind("palette.json", 0), 0u) << recipe.error();
  for (const std::string& fragment : GetParam().fragments) {
    EXPECT_NE(recipe.error().find(fragment), std::string::npos) << recipe.error();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeFault,
    ::testing::Values(
        BrokenRecipe{"not_json", "{\"colours\": {},\n \"families\": {,}}", {"line 2"}},
        BrokenRecipe{"unknown_top_entry",
                     "{\"colors\": {}, \"families\": {}, \"arts\": {}}",
                     {"colors", "unknown entry"}},
        BrokenRecipe{"missing_part", "{\"colours\": {}, \"families\": {}}", {"arts", "missing"}},
        BrokenRecipe{"bad_named_colour",
                     recipeText("\"dark\": \"#1020\"", kFamily, kArt),
                     {"colours.dark", "#rrggbb"}},
        BrokenRecipe{"unknown_style",
                     recipeText(kColours, "\"style\": \"glitter\", \"colour\": \"dark\"", kArt),
                     {"families.veils", "field 'style'", "glitter", "shade"}},
        BrokenRecipe{"family_field_missing",
                     recipeText(kColours, "\"style\": \"shade\", \"colour\": \"dark\"", kArt),
                     {"families.veils", "field 'vignette'", "missing"}},
        BrokenRecipe{"unknown_family",
                     recipeText(kColours, kFamily, "\"family\": \"curtains\""),
                     {"arts.dialog_shade", "field 'family'", "curtains"}},
        BrokenRecipe{"art_without_family",
                     recipeText(kColours, kFamily, "\"vignette\": 0.1"),
                     {"arts.dialog_shade", "field 'family'", "missing"}},
        BrokenRecipe{"unknown_field",
                     recipeText(kColours, kFamily, kArt + ", \"glow\": 1"),
                     {"arts.dialog_shade", "field 'glow'", "not a field of style 'shade'"}},
        BrokenRecipe{"unknown_colour_name",
                     recipeText(kColours, kFamily, kArt + ", \"colour\": \"darker\""),
                     {"arts.dialog_shade", "field 'colour'", "'darker'"}},
        BrokenRecipe{"number_out_of_range",
                     recipeText(kColours, kFamily, kArt + ", \"vignette\": 2"),
                     {"arts.dialog_shade", "field 'vignette'", "from 0 to 1"}},
        BrokenRecipe{"number_as_text",
                     recipeText(kColours, kFamily, kArt + ", \"vignette\": \"half\""),
                     {"field 'vignette'", "expected a number"}}),
    [](const auto& info) { return std::string(info.param.what); });

// One overwritten value in the shipped recipe. This reaches styles and fields that the tiny recipe
// above does not have, such as icons and lists of boxes.
struct ShippedEdit {
  const char* what;
  const char* pointer;  // where in the shipped recipe the value is put
  const char* value;    // as JSON
  std::vector<std::string> fragments;
};

void PrintTo(const ShippedEdit& c, std::ostream* out) {
  *out << c.what;
}

class ShippedRecipeEdit : public ::testing::TestWithParam<ShippedEdit> {};

TEST_P(ShippedRecipeEdit, AWrongValueIsToldWithItsEntryAndField) {
  // The file is read as plain text and not through loadRecipe, as the JSON has to be edited before
  // it is parsed as a recipe.
  auto text = readFileText(testing::contentFolder() / "ui_art" / kRecipeFileName);
  ASSERT_TRUE(text.ok()) << text.error();
  nlohmann::json recipe = nlohmann::json::parse(*text);
  // The pointer walks down by key, so /arts/next_button/icon is the icon of that art. Assigning
  // replaces the value there or adds it if the key is absent. The new value is itself JSON, which
  // is why a string needs its own quotes inside the literal.
  recipe[nlohmann::json::json_pointer(GetParam().pointer)] =
      nlohmann::json::parse(GetParam().value);
  auto parsed = parseRecipe("palette.json", recipe.dump());
  ASSERT_FALSE(parsed.ok());
  for (const std::string& fragment : GetParam().fragments) {
    EXPECT_NE(parsed.error().find(fragment), std::string::npos) << parsed.error();
  }
}

// In lists the error counts items from 0: hole[0] is the first box, wrong here because its width
// is a text, and wells[0] is wrong because it has three numbers where four are needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedRecipeEdit,
    ::testing::Values(
        ShippedEdit{"icon",
                    "/arts/next_button/icon",
                    "\"rocket\"",
                    {"arts.next_button", "field 'icon'", "expected one of", "arrow_right"}},
        ShippedEdit{"hole",
                    "/families/frames/hole",
                    "[[10, 10, \"all\", 4]]",
                    {"families.frames", "field 'hole[0]'", "[x, y, width, height]"}},
        ShippedEdit{"wells",
                    "/arts/score_bar/wells",
                    "[[1, 2, 3]]",
                    {"arts.score_bar", "field 'wells[0]'", "[x, y, width, height]"}},
        ShippedEdit{"flag",
                    "/families/pill_buttons/toggle",
                    "\"yes\"",
                    {"families.pill_buttons", "field 'toggle'", "true or false"}},
        ShippedEdit{"colour", "/colours/amber", "\"orange\"", {"colours.amber", "#rrggbb"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Ties the two shipped sources together: an art added to a layout without an entry in the recipe
// fails here, and the message names it.
TEST(Recipe, TheShippedRecipeDrawsEveryArtOfTheShippedLayouts) {
  auto recipe = loadRecipe(testing::contentFolder() / "ui_art");
  ASSERT_TRUE(recipe.ok()) << recipe.error();
  auto layouts = readLayoutFolder(testing::contentFolder() / "layout");
  ASSERT_TRUE(layouts.ok()) << layouts.error();
  auto arts = collectArts(*layouts);
  ASSERT_TRUE(arts.ok()) << arts.error();
  auto gap = checkRecipeCovers(*arts, *recipe);
  // gtest evaluates the streamed part only when the check fails, so gap is not dereferenced while
  // it is empty.
  EXPECT_FALSE(gap.has_value()) << gap->message;
}

TEST(Recipe, AnArtWithoutAnEntryIsToldWithWhereItIsShown) {
  auto recipe = parseRecipe("palette.json", recipeText(kColours, kFamily, kArt));
  ASSERT_TRUE(recipe.ok()) << recipe.error();
  // The first art has an entry and the second has none, so the check must get past the covered one
  // and report the other with its place.
  std::vector<ScreenArt> arts = {{"dialog_shade", 10, 10, 1, "quit.layout:3"},
                                 {"rocket_button", 10, 10, 2, "game.layout:40"}};
  auto gap = checkRecipeCovers(arts, *recipe);
  ASSERT_TRUE(gap.has_value());
  EXPECT_NE(gap->message.find("'rocket_button'"), std::string::npos) << gap->message;
  EXPECT_NE(gap->message.find("game.layout:40"), std::string::npos) << gap->message;
}

}  // namespace
}  // namespace zarvella::ui_art
