#include "car_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "body_mesh.hpp"
#include "body_shape.hpp"
#include "parts.hpp"
#include "race_number.hpp"
#include "sample_recipe.hpp"
#include "wheel_mesh.hpp"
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

// A vintage car's tall narrow tyres: the recipe's width, still flush with the body's side.
TEST(CarModel, ATyreOfItsOwnWidthIsNarrowerAndStaysInsideTheBody) {
  art::CarRecipe car = sample();
  const auto near_side = [](const art::CarRecipe& c) {
    MaterialTable materials(c);
    Box b;
    for (const Vec3& p : wheels_mesh(c, materials).points) {
      if (p.z <= 0.0) continue;
      b.low.z = std::min(b.low.z, p.z);
      b.high.z = std::max(b.high.z, p.z);
    }
    return b;
  };
  const Box modern = near_side(car);
  car.wheels.look.tyreWidth = 0.06;
  const Box vintage = near_side(car);
  EXPECT_LT(vintage.high.z - vintage.low.z, modern.high.z - modern.low.z - 0.04);
  EXPECT_LE(vintage.high.z, car.width / 2.0);
}

// Under an arch the wheel's dark well closes the body behind the tyre, reaching above it; a wheel
// standing clear under a vintage car's body has none, or it shows past the nose as a black disc.
// The far side's arches are seen only from under the car, where a well showed as a dark disc
// round the tyre: there the tyre alone.
TEST(CarModel, OnlyAWheelUnderANearArchHasAWellBehindIt) {
  const auto highest_at_front_axle = [](const art::CarRecipe& c, double side) {
    MaterialTable materials(c);
    double top = 0.0;
    const double axle = c.wheels.rear + c.wheels.wheelbase;
    for (const Vec3& p : wheels_mesh(c, materials).points)
      if (std::abs(p.x - axle) < c.wheels.look.diameter && p.z * side > 0.0)
        top = std::max(top, p.y);
    return top;
  };
  constexpr double kNear = 1.0, kFar = -1.0;
  const art::CarRecipe arched = sample();
  const double tyre_top = arched.wheels.look.diameter;
  EXPECT_GT(highest_at_front_axle(arched, kNear), tyre_top + 0.02);
  EXPECT_LE(highest_at_front_axle(arched, kFar), tyre_top + 0.001);

  nlohmann::json clear = art::testing::sample_car(1);
  // The nose ends above the front tyre, as a bonnet between separate wings does.
  clear["body"] = {{0.02, 0.3, 0.05}, {0.0, 0.9, 0.1}, {0.9, 0.95, 0.1}, {1.3, 1.42, 0.2},
                   {2.6, 1.42, 0.2},  {3.2, 0.9, 0.1}, {4.4, 0.8, 0.15}, {4.38, 0.66, 0.02},
                   {3.05, 0.66},      {2.95, 0.3}};
  const art::CarRecipe open =
      art::parse_recipes("[" + clear.dump() + "]", "sample.json").at(0);
  for (const double side : {kNear, kFar})
    EXPECT_LE(highest_at_front_axle(open, side), tyre_top + 0.001);
}

bool has_sheen(const CarModel& model, Sheen sheen) {
  for (const Mesh::Triangle& t : model.mesh.triangles)
    if (model.materials[t.material].sheen == sheen) return true;
  return false;
}

// Through a window the cabin shows: the skin is open behind the glass (never beside it), and the
// seats and the lining are there to be seen.
TEST(CarModel, TheWindowsShowTheCabin) {
  const art::CarRecipe car = sample();
  const BodyShape shape(car);
  const Glazing glazing(car, shape);
  // The middle of the side window, on both sides; its frame and the door below it are not.
  const double middle = shape.half_width(2.2, 1.15);
  EXPECT_TRUE(glazing.behind_glass({2.2, 1.15, middle}));
  EXPECT_TRUE(glazing.behind_glass({2.2, 1.15, -middle}));
  EXPECT_FALSE(glazing.behind_glass({2.2, 0.7, shape.half_width(2.2, 0.7)}));
  EXPECT_FALSE(glazing.behind_glass({1.06, 0.96, shape.half_width(1.06, 0.96)}));
  // The windscreen's middle, and the bonnet ahead of it.
  EXPECT_TRUE(glazing.behind_glass({2.9, shape.top_at(2.9, 0.0), 0.0}));
  EXPECT_FALSE(glazing.behind_glass({3.8, shape.top_at(3.8, 0.0), 0.0}));

  const Mesh whole = body_mesh(shape, 0);
  const Mesh open = body_mesh(shape, 0, {}, [&](Vec3 p) { return glazing.behind_glass(p); });
  const auto area = [](const Mesh& m) {
    double sum = 0.0;
    for (const Mesh::Triangle& t : m.triangles)
      sum += length(cross(m.points[t.b] - m.points[t.a], m.points[t.c] - m.points[t.a])) / 2.0;
    return sum;
  };
  EXPECT_LT(area(open), area(whole) - 0.5);  // at least the side windows' half a square metre
  // No skin is left where a triangle's middle is behind the glass (it would show through the
  // tint), and where the opening's edge runs the skin is split fine, so the edge follows the
  // glass rather than stepping by the rings' spacing.
  const auto longest = [](const Mesh& m, const Mesh::Triangle& t) {
    const Vec3 a = m.points[t.a], b = m.points[t.b], c = m.points[t.c];
    return std::max({length(b - a), length(c - b), length(a - c)});
  };
  double coarsest = 0.0;
  for (const Mesh::Triangle& t : whole.triangles) coarsest = std::max(coarsest, longest(whole, t));
  int at_edge = 0;
  for (const Mesh::Triangle& t : open.triangles) {
    const Vec3 a = open.points[t.a], b = open.points[t.b], c = open.points[t.c];
    ASSERT_FALSE(glazing.behind_glass((a + b + c) * (1.0 / 3.0)));
    if (glazing.behind_glass(a) || glazing.behind_glass(b) || glazing.behind_glass(c)) {
      ++at_edge;
      ASSERT_LE(longest(open, t), coarsest / 4.0 + 1e-9);
    }
  }
  EXPECT_GT(at_edge, 0);
  const CarModel model = build_car_model(car);
  EXPECT_TRUE(has_sheen(model, Sheen::Window));
  EXPECT_TRUE(has_sheen(model, Sheen::Cabin));
}

// A two-tone body's colours meet on a level line round the car.
TEST(CarModel, ATwoToneBodyMeetsOnALevelLine) {
  art::CarRecipe car = sample();
  car.body3d.twoToneAt = 1.0;
  const Mesh body = body_mesh(BodyShape(car), 0, {1.0, false, 1});
  int upper = 0, lower = 0;
  for (const Mesh::Triangle& t : body.triangles) {
    const double y = (body.points[t.a].y + body.points[t.b].y + body.points[t.c].y) / 3.0;
    if (t.material == 1) {
      ++upper;
      ASSERT_GT(y, 0.998);
    } else {
      ++lower;
      ASSERT_LT(y, 1.002);
    }
  }
  EXPECT_GT(upper, 100);
  EXPECT_GT(lower, 100);
  // Below instead: the lower part takes the other colour.
  const Mesh below = body_mesh(BodyShape(car), 0, {1.0, true, 1});
  for (const Mesh::Triangle& t : below.triangles) {
    const double y = (below.points[t.a].y + below.points[t.b].y + below.points[t.c].y) / 3.0;
    ASSERT_EQ(t.material == 1, y < 1.0);
  }
}

// A race number is drawn digit by digit, centred on its disc and no taller than it asks.
TEST(CarModel, RaceNumbersAreDrawnDigitByDigit) {
  for (const int number : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 130}) {
    SCOPED_TRACE(number);
    const auto strokes = race_number(number, 2.0, 0.5, 0.2);
    ASSERT_FALSE(strokes.empty());
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Triangle2& t : strokes)
      for (const art::Point& p : t) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
    const int digits = static_cast<int>(std::to_string(number).size());
    EXPECT_NEAR((x0 + x1) / 2.0, 2.0, 0.05);
    EXPECT_GE(y0, 0.5 - 0.1 - 0.02);
    EXPECT_LE(y1, 0.5 + 0.1 + 0.02);
    EXPECT_LE(x1 - x0, digits * 0.2 * 0.78 + 0.02);
  }
  // A two-digit number is wider than a one-digit one.
  const auto width = [](int n) {
    double x0 = 1e9, x1 = -1e9;
    for (const Triangle2& t : race_number(n, 0.0, 0.0, 0.2))
      for (const art::Point& p : t) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
      }
    return x1 - x0;
  };
  EXPECT_GT(width(18), width(8) * 1.5);
}

TEST(CarModel, EveryShippedRecipeBuildsABodyOfItsRealSize) {
  const char* named = std::getenv("ZARVELLA_CONTENT_DIR");
  const std::string content = named != nullptr ? named : ZARVELLA_SHIPPED_CONTENT_DIR;
  for (const art::CarRecipe& car : art::load_recipes(content + "/art/cars")) {
    expect_real_size(car);
  }
}

}  // namespace
// A pale, near-white colour of its own on a round part of the face is a lens and glows as a
// lamp; any other colour there, and the recipe's named fills, keep their own sheen.
TEST(CarModel, PaleColoursOnTheFaceAreLamps) {
  const art::CarRecipe car = sample();
  struct Case {
    art::Finish finish;
    Sheen sheen;
  };
  const Case cases[] = {
      {{art::Fill::Custom, {0.96, 0.95, 0.86}}, Sheen::Lamp},   // a cream lens
      {{art::Fill::Custom, {0.91, 0.91, 0.89}}, Sheen::Lamp},   // a white lens
      {{art::Fill::Custom, {0.95, 0.8, 0.16}}, Sheen::Paint},   // a yellow badge
      {{art::Fill::Custom, {0.55, 0.56, 0.58}}, Sheen::Paint},  // a grey panel
      {{art::Fill::Chrome, {}}, Sheen::Chrome},
      {{art::Fill::Tail, {}}, Sheen::Lens},
  };
  for (const Case& c : cases) {
    MaterialTable table(car);
    const std::uint16_t id = table.of_lens(c.finish);
    EXPECT_EQ(table.all()[id].sheen, c.sheen)
        << c.finish.custom.r << "," << c.finish.custom.g << "," << c.finish.custom.b;
  }
}

}  // namespace zarvella::art3d
