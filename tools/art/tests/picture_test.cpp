/*
 * Draws recipes into memory with cairo and compares the pixels, so no stored reference images are
 * needed. A recipe starts as the sample car's JSON, may be changed by the test, passes through the
 * parser and is then drawn by Picture. Tests ask what share of pixels differs between two
 * pictures, or what colour one pixel has. A table of variants repeats the comparison for many
 * drawing choices and also checks cairo's status.
 */
#include "zarvella/art/picture.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "sample_recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;

// Goes through text and the parser, so a test car must satisfy the same field checks as one from a
// file.
CarRecipe recipe_from(const json& car) {
  return parse_recipes(json::array({car}).dump(), "test.json").at(0);
}

// Renders into memory and keeps the pixels for checking.
class Picture {
 public:
  explicit Picture(const CarRecipe& recipe)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight)) {
    cairo_t* cr = cairo_create(surface_);
    draw_car_picture(cr, recipe);
    // Read before the context is destroyed, since the error lives in it. Cairo keeps the first
    // error and ignores later drawing, so one look at the end covers the whole picture.
    status_ = cairo_status(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before at() reads the pixel memory directly.
    cairo_surface_flush(surface_);
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  // A copy would destroy the same surface twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_status_t status() const { return status_; }

  std::uint32_t at(int x, int y) const {
    // The stride is in bytes and may exceed the row's pixels, so the row is found through a byte
    // pointer first. RGB24 takes 32 bits per pixel with the top 8 unused, hence the mask.
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
  }

  // Share of pixels that differ from another picture.
  double difference(const Picture& other) const {
    // Only every second column and row is compared, a quarter of the pixels, which the divisor
    // matches. At 720 by 450 that is 81,000 samples: a limit of 0.0005 needs at least 41 changed,
    // and 0.02 more than 1,620. A change confined to odd rows or columns goes uncounted.
    int changed = 0;
    for (int y = 0; y < kPictureHeight; y += 2) {
      for (int x = 0; x < kPictureWidth; x += 2) changed += at(x, y) != other.at(x, y) ? 1 : 0;
    }
    return changed / (kPictureWidth * kPictureHeight / 4.0);
  }

 private:
  cairo_surface_t* surface_;
  cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

TEST(CarPicture, SameRecipeGivesTheSamePicture) {
  const CarRecipe recipe = recipe_from(testing::sample_car(1));
  const Picture first(recipe);
  const Picture second(recipe);
  EXPECT_EQ(first.difference(second), 0.0);
}

TEST(CarPicture, PaintColourShowsOnTheBodySide) {
  json car = testing::sample_car(1);
  car["paint"]["colour"] = "#d01010";
  const Picture picture(recipe_from(car));
  // Middle of the car, between sill and belt.
  const std::uint32_t pixel = picture.at(kPictureWidth / 2 - 20, 330);
  const int red = (pixel >> 16) & 0xff;
  const int green = (pixel >> 8) & 0xff;
  // The paint #d01010 has 208 red to 16 green, so a limit of 2 to 1 leaves room for shading.
  EXPECT_GT(red, 2 * green) << std::hex << pixel;
}

TEST(CarPicture, TheFrontShowsOnlyWhenTheCarIsTurned) {
  json car = testing::sample_car(1);
  json plain = car;
  plain["front"] = json::array();
  // The sample sets no turn, and the parser's default of 18 brings the front into view. At turn 0
  // the front features must leave no trace.
  EXPECT_GT(Picture(recipe_from(car)).difference(Picture(recipe_from(plain))), 0.0005);
  car["turn"] = 0;
  plain["turn"] = 0;
  EXPECT_EQ(Picture(recipe_from(car)).difference(Picture(recipe_from(plain))), 0.0);
}

TEST(CarPicture, TheOutlineIsTheCars) {
  json car = testing::sample_car(1);
  const Picture saloon(recipe_from(car));
  car["body"] = json::parse(
      "[[0.02, 0.3, 0.05], [0.0, 1.4, 0.1], [3.2, 1.42, 0.2], [4.4, 0.8, 0.15], [4.38, 0.3, "
      "0.05]]");
  const Picture van(recipe_from(car));
  EXPECT_GT(saloon.difference(van), 0.02);
}

// Every choice must render; a broken path or a bad pattern shows up as a
// cairo error state rather than a crash.
struct Variant {
  std::string name;
  // Applied as a JSON merge patch: objects merge field by field, but an array replaces the old one
  // whole.
  json patch;
};

void PrintTo(const Variant& v, std::ostream* os) {
  *os << v.name;
}

class Variants : public ::testing::TestWithParam<Variant> {};

// Copies the sample's side list and adds one feature, because a patch holding just the new one
// would drop the rest.
json with_side(const char* feature) {
  json side = testing::sample_car(1)["side"];
  side.push_back(json::parse(feature));
  return {{"side", side}};
}

json with_front(const char* feature) {
  json front = testing::sample_car(1)["front"];
  front.push_back(json::parse(feature));
  return {{"front", front}};
}

// The status check catches a drawing error, the difference check a choice that is parsed but has
// no visible effect.
TEST_P(Variants, RenderCleanlyAndLookDifferent) {
  const json base = testing::sample_car(1);
  json car = base;
  car.merge_patch(GetParam().patch);
  const Picture plain(recipe_from(base));
  const Picture changed(recipe_from(car));
  EXPECT_EQ(changed.status(), CAIRO_STATUS_SUCCESS);
  EXPECT_GT(changed.difference(plain), 0.0005);
}

// An entry must differ visibly from the sample, so the sample's own choices, such as the spokes
// rim and the hills scene, are not listed. The lambda turns the entry's name into part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, Variants,
    ::testing::Values(
        Variant{"WireWheels", {{"wheels", {{"rim", "wire"}, {"whitewall", true}}}}},
        Variant{"ArtilleryWheels", {{"wheels", {{"rim", "artillery"}, {"tread", true}}}}},
        Variant{"TurbineWheels", {{"wheels", {{"rim", "turbine"}}}}},
        Variant{"MeshWheels", {{"wheels", {{"rim", "mesh"}}}}},
        Variant{"HubcapWheels", {{"wheels", {{"rim", "hubcap"}}}}},
        Variant{"SteelWheels", {{"wheels", {{"rim", "steel"}}}}},
        Variant{"MultispokeWheels", {{"wheels", {{"rim", "multispoke"}}}}},
        Variant{"OneFrontWheel", {{"wheels", {{"single", "front"}}}}},
        Variant{"OneRearWheel", {{"wheels", {{"single", "rear"}}}}},
        Variant{"FlatAndCoveredArches",
                {{"wheels", {{"frontArch", "flat"}, {"rearArch", "covered"}}}}},
        Variant{"TwoToneRoof",
                {{"paint", {{"second", "#ffffff"}}},
                 {"surfaces", json::parse(R"([{"along": [1.3, 2.6], "fill": "second"}])")}}},
        Variant{
            "ThickMudguardWithTwin",
            with_side(
                R"({"shape": [[0.6, 0.5, 0.2], [1.4, 0.5, 0.2], [1.0, 0.75, 0.3]], "fill": "second", "depth": 0, "thick": 0.25, "far": true})")},
        Variant{
            "PartOverTheWheel",
            with_side(
                R"({"shape": [[3.2, 0.3], [4.0, 0.3], [3.6, 0.7, 0.3]], "fill": "chrome", "layer": "over"})")},
        Variant{
            "PartBehindTheBody",
            with_side(
                R"({"shape": [[3.3, 0.7], [4.4, 0.7], [4.4, 0.95], [3.3, 0.95]], "fill": "canvas", "layer": "back"})")},
        Variant{
            "ChromeLine",
            with_side(R"({"line": [[0.2, 0.7], [4.2, 0.7]], "fill": "chrome", "width": 0.03})")},
        Variant{
            "VerticalGrille",
            with_side(
                R"({"grille": [[0.3, 0.6], [0.9, 0.6], [0.9, 0.8], [0.3, 0.8]], "bars": "vertical", "count": 7})")},
        Variant{
            "MeshGrille",
            with_front(
                R"({"grille": [[-0.5, 0.3], [0.5, 0.3], [0.5, 0.44], [-0.5, 0.44]], "bars": "mesh", "count": 5, "barFill": "metal"})")},
        Variant{"SpareWheel", with_side(R"({"spare": [2.2, 0.7, 0.5]})")},
        Variant{"Roundel", with_side(R"({"roundel": [2.2, 0.6, 0.22], "number": 27})")},
        Variant{
            "TailAmberWood",
            with_side(
                R"({"shape": [[0.5, 0.4], [2.0, 0.4], [2.0, 0.8], [0.5, 0.8]], "fill": "wood"})")},
        Variant{"StudioScene", {{"background", {{"scene", "studio"}}}}},
        Variant{"CityAtDusk", {{"background", {{"scene", "city"}, {"sky", "dusk"}}}}},
        Variant{"CoastAtSunset", {{"background", {{"scene", "coast"}, {"sky", "sunset"}}}}},
        Variant{"DesertMorning", {{"background", {{"scene", "desert"}, {"sky", "morning"}}}}},
        Variant{"SnowOvercast", {{"background", {{"scene", "snow"}, {"sky", "overcast"}}}}},
        Variant{"Track", {{"background", {{"scene", "track"}}}}},
        Variant{"Forest", {{"background", {{"scene", "forest"}}}}},
        Variant{"Mountains", {{"background", {{"scene", "mountains"}}}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvella::art
