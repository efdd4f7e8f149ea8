#include "zarvella/art/lookalike.hpp"

#include <gtest/gtest.h>

#include "sample_recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;

CarRecipe recipe_from(const json& car) {
  return parse_recipes(json::array({car}).dump(), "test.json").at(0);
}

json renamed(int picture, const char* name) {
  json car = testing::sample_car(picture);
  car["car"] = name;
  return car;
}

// The sample saloon raised into a van: the same length, a tall square cabin.
json van(int picture) {
  json car = renamed(picture, "Test Van");
  car["size"]["height"] = 1.95;
  car["body"] = json::parse(
      "[[0.02, 0.3, 0.05], [0.0, 1.9, 0.1], [0.2, 1.95, 0.1], [3.6, 1.95, 0.2], [4.4, 0.9, 0.15], "
      "[4.38, 0.3, 0.05]]");
  car["side"] = json::array();
  car["surfaces"] = json::array();
  return car;
}

// A rendered car as pixels: a box of body w x h standing on the picture's bottom, with a window
// cut in its top half when asked.
Silhouette rendered_box(int w, int h, bool window) {
  return Silhouette(720, 450, [=](int x, int y) {
    if (x < 100 || x >= 100 + w || y < 440 - h || y >= 440) return Silhouette::Pixel::Clear;
    const bool glass = window && x > 100 + w / 4 && x < 100 + 3 * w / 4 && y < 440 - h / 2;
    return glass ? Silhouette::Pixel::Glass : Silhouette::Pixel::Solid;
  });
}

TEST(Lookalikes, RenderedOutlinesScaleToOneLengthLoseTheirGlassAndKeep) {
  // The same shape twice the size is the same outline.
  EXPECT_GT(rendered_box(200, 60, false).likeness(rendered_box(400, 120, false)), 0.97);
  // Glass counts as a hole, not as body.
  const double windowed = rendered_box(400, 120, true).likeness(rendered_box(400, 120, false));
  EXPECT_LT(windowed, 0.9);
  EXPECT_GT(windowed, 0.6);
  // Kept as words and read back, an outline is itself.
  const Silhouette a = rendered_box(300, 100, true);
  EXPECT_DOUBLE_EQ(Silhouette::from_words(a.words()).likeness(a), 1.0);
  EXPECT_EQ(Silhouette::from_words(a.words()).words(), a.words());
}

TEST(Lookalikes, TheSameOutlineIsOneAndColourDoesNotCount) {
  json other = testing::sample_car(1);
  other["paint"]["colour"] = "#f0e010";
  other["background"]["scene"] = "city";
  const Silhouette a(recipe_from(testing::sample_car(1)));
  EXPECT_DOUBLE_EQ(a.likeness(Silhouette(recipe_from(other))), 1.0);
}

TEST(Lookalikes, ASaloonAndAVanAreFarApartAndAPaintedDetailIsClose) {
  const Silhouette saloon(recipe_from(testing::sample_car(1)));
  EXPECT_LT(saloon.likeness(Silhouette(recipe_from(van(1)))), 0.8);
  json striped = testing::sample_car(1);
  striped["side"].push_back(json::parse(R"({"line": [[0.2, 0.6], [4.2, 0.6]], "fill": "second"})"));
  EXPECT_GT(saloon.likeness(Silhouette(recipe_from(striped))), kLookalikeLimit);
}

TEST(Lookalikes, PairsAreRankedAndACarDrawnTwiceIsNotItsOwnLookalike) {
  const json cars =
      json::array({renamed(1, "Saloon A"), van(2), renamed(3, "Saloon B"), renamed(4, "Saloon A")});
  const std::vector<CarRecipe> recipes = parse_recipes(cars.dump(), "test.json");
  const auto ranked = rank_lookalikes(recipes);
  ASSERT_EQ(ranked.size(), 5u);  // six pairs, less the car drawn twice
  EXPECT_DOUBLE_EQ(ranked.front().likeness, 1.0);
  EXPECT_EQ(ranked.front().second == 3 || ranked.front().first == 3, true);
  for (const LookalikePair& pair : ranked) {
    EXPECT_FALSE(pair.first == 1 && pair.second == 4);
  }
  EXPECT_GE(ranked[1].likeness, ranked[4].likeness);
  EXPECT_EQ(flagged_pictures(ranked, kLookalikeLimit), (std::vector<int>{1, 3, 4}));
}

}  // namespace
}  // namespace zarvella::art
