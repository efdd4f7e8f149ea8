/*
 * Checks where place_wheels puts the wheels in the drawing. Each test alters the sample car as
 * JSON if it needs to, parses it with recipe_from and places its wheels with wheels_of. The tests
 * pick wheels by index, so they depend on the order of the result as well as on the positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "car_drawing.hpp"
#include "sample_recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;

CarRecipe recipe_from(const json& car) {
  return parse_recipes(json::array({car}).dump(), "test.json").at(0);
}

std::vector<PlacedWheel> wheels_of(const CarRecipe& recipe) {
  const View view(recipe);
  // The first member is null, so these tests rely on place_wheels working without it.
  const CarContext c{nullptr, recipe, view, 0.01};
  return place_wheels(c);
}

long count(const std::vector<PlacedWheel>& wheels, bool far) {
  return std::count_if(wheels.begin(), wheels.end(),
                       [far](const PlacedWheel& w) { return w.far == far; });
}

TEST(Wheels, AFourWheelerShowsTwoNearWheelsAndTwoFarOnesBehindThem) {
  const auto wheels = wheels_of(recipe_from(testing::sample_car(1)));
  ASSERT_EQ(wheels.size(), 4u);
  EXPECT_EQ(count(wheels, true), 2);
  // Wheels come in pairs, the far one first: entries 0 and 1 share an axle, then 2 and 3.
  for (std::size_t i = 0; i < wheels.size(); i += 2) {
    const PlacedWheel& far = wheels[i];
    const PlacedWheel& near = wheels[i + 1];
    EXPECT_GT(far.centre.x, near.centre.x);  // the car is turned towards the viewer
    EXPECT_GT(far.centre.y, near.centre.y);  // and seen from a little above
  }
}

TEST(Wheels, AThreeWheelerHasItsSingleWheelOnTheCentreLine) {
  json car = testing::sample_car(1);
  car["wheels"]["single"] = "front";
  const auto wheels = wheels_of(recipe_from(car));
  ASSERT_EQ(wheels.size(), 3u);
  const PlacedWheel& single = wheels.back();
  EXPECT_TRUE(single.covered);
  EXPECT_FALSE(single.far);
  // An ordinary four-wheeler gives the places to compare with: its entries 2 and 3 are the far and
  // near front wheels.
  const auto rear = wheels_of(recipe_from(testing::sample_car(1)));
  EXPECT_GT(single.centre.x, rear[3].centre.x);  // halfway across, between the near and far places
  EXPECT_LT(single.centre.x, rear[2].centre.x);
}

TEST(Wheels, SeenSquareOnTheFarWheelsHideBehindTheNearOnes) {
  json car = testing::sample_car(1);
  // With no turn and no pitch, distance across the car no longer shifts a point in the picture, so
  // both wheels of an axle coincide.
  car["turn"] = 0;
  car["pitch"] = 0;
  const auto wheels = wheels_of(recipe_from(car));
  EXPECT_DOUBLE_EQ(wheels[0].centre.x, wheels[1].centre.x);
  EXPECT_DOUBLE_EQ(wheels[0].centre.y, wheels[1].centre.y);
}

}  // namespace
}  // namespace zarvella::art
