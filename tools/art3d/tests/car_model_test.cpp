#include "car_model.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "body_mesh.hpp"
#include "body_shape.hpp"
#include "sample_recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {
namespace {

art::CarRecipe sample() {
  return art::parse_recipes("[" + art::testing::sample_car(1).dump() + "]", "sample.json").at(0);
}

struct Box {
  Vec3 low{1e9, 1e9, 1e9};
  Vec3 high{-1e9, -1e9, -1e9};
};

Box bounds(const Mesh& mesh) {
  Box b;
  for (const Vec3& p : mesh.points) {
    b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
    b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
  }
  return b;
}

// The car keeps the recipe's real size (its body with the parts the side outline counts, as
// bumpers and spare wheels; lamps on stalks and bumpers of old cars may stand a few centimetres
// proud): a picture of the wrong proportions names the wrong car.
void expect_real_size(const art::CarRecipe& car) {
  const Box b = bounds(build_car_model(car).mesh);
  SCOPED_TRACE(car.car);
  EXPECT_NEAR(b.high.x - b.low.x, car.length, 0.1);
  EXPECT_NEAR(b.high.y, car.height, 0.06);
  EXPECT_LE(b.high.z - b.low.z, car.width + 0.06);
  EXPECT_GE(b.high.z - b.low.z, car.width * 0.6);
}

TEST(CarModel, TheBodyIsOneClosedSkinOfTheRecipesSize) {
  const art::CarRecipe car = sample();
  expect_real_size(car);
  // Every edge is shared by exactly two triangles, so no renderer sees into the body.
  const Mesh body = body_mesh(BodyShape(car), 0);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  for (const Mesh::Triangle& t : body.triangles) {
    for (auto [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
      ++edges[{std::min(a, b), std::max(a, b)}];
  }
  for (const auto& [edge, count] : edges) ASSERT_EQ(count, 2);
}

TEST(CarModel, PartsSitOnTheBodyAndWheelsStandOnTheRoad) {
  const art::CarRecipe car = sample();
  const CarModel model = build_car_model(car);
  const Box b = bounds(model.mesh);
  EXPECT_NEAR(b.low.y, 0.0, 0.01);  // the tyres touch the road
  EXPECT_LE(b.high.y, car.height + 0.03);
  EXPECT_LE(b.high.x, car.length + 0.03);
  // Paint, glass, lamp, grille and wheels each bring their own material.
  EXPECT_GE(model.materials.size(), 6u);
  for (const Mesh::Triangle& t : model.mesh.triangles)
    ASSERT_LT(t.material, model.materials.size());
}

TEST(CarModel, EveryShippedRecipeBuildsABodyOfItsRealSize) {
  const char* content = std::getenv("ZARVELLA_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  for (const art::CarRecipe& car : art::load_recipes(std::string(content) + "/art/cars")) {
    expect_real_size(car);
  }
}

}  // namespace
}  // namespace zarvella::art3d
