/*
 * Runs the renderer's command line end to end on sample recipes in a temporary folder, then tests
 * the proportion checks, the wheelbase check and the cache key by direct calls. In the end-to-end
 * tests a recipe file is written, run_cli is called with captured streams, and the exit code, the
 * messages and the picture files are compared. The tests edit the sample as JSON before writing it
 * back, so each differs from a valid recipe in a few named fields. The direct tests draw one car
 * and then check those pixels against altered recipes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "camera.hpp"
#include "car_model.hpp"
#include "cli.hpp"
#include "gl_render.hpp"
#include "picture_cache.hpp"
#include "proportions.hpp"
#include "sample_recipe.hpp"
#include "tests/unit/temp_folder.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {
namespace {

namespace fs = std::filesystem;

// The fixture's members share one folder and one pair of output streams, so a test reads the text
// of its latest run before it starts another.
class RenderTest : public ::testing::Test {
 protected:
  // A folder of its own each run: two checkouts testing at once must not share one.
  void SetUp() override { fs::create_directories(dir_ / "recipes"); }

  // Opening the stream truncates the file, so a second call in a test replaces the recipes. The
  // unnamed stream closes at the end of the statement, which puts the text on disk before the next
  // run reads it.
  void recipes(const std::string& text) const {
    std::ofstream(dir_ / "recipes" / "cars-001.json") << text;
  }
  // Both streams are emptied first. Without that, a message left by an earlier run could satisfy a
  // search meant for this one.
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return run_cli(args, out_, err_);
  }
  // Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
  // empty string, not a failure.
  std::string bytes(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  zarvella::testing::TempFolder folder_;
  // Declared after folder_ because members are initialised in the order of declaration and this
  // one takes its path from it.
  const fs::path dir_ = folder_.path();
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RenderTest, TheSameRecipeGivesTheSameBytesAndAChangedOneRendersAgain) {
  recipes(art::testing::sample_file(2));
  const std::string in = (dir_ / "recipes").string();
  const std::string cache = (dir_ / "cache").string();
  ASSERT_EQ(run({"render", in, (dir_ / "a").string(), "--renderer", "opengl", "--cache", cache}), 0)
      << err_.str();
  EXPECT_NE(out_.str().find("rendered 2 car pictures, 0 from the cache"), std::string::npos);
  EXPECT_EQ(out_.str().find("picture 1:"), std::string::npos)
      << out_.str();  // its proportions hold
  // This run is not pointed at the cache folder the first one filled, so the equal bytes below
  // compare two separate runs.
  ASSERT_EQ(run({"render", in, (dir_ / "b").string(), "--renderer", "opengl"}), 0);
  EXPECT_EQ(bytes(dir_ / "a" / "car-001.png"), bytes(dir_ / "b" / "car-001.png"));
  // Two absent files would also compare equal, as empty strings; the size shows that a real
  // picture was written.
  EXPECT_GT(bytes(dir_ / "a" / "car-001.png").size(), 1000u);

  nlohmann::json cars = nlohmann::json::parse(art::testing::sample_file(2));
  // Index 1 is picture 2. Picture 1 keeps its recipe, hence one rendered and one from the cache on
  // the next run.
  cars[1]["paint"]["colour"] = "#aa3322";
  recipes(cars.dump(2));
  ASSERT_EQ(run({"render", in, (dir_ / "a").string(), "--renderer", "opengl", "--cache", cache}),
            0);
  EXPECT_NE(out_.str().find("rendered 1 car pictures, 1 from the cache"), std::string::npos);
  // The old picture of the repainted car, and its checks' verdict, have left the cache.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator{}), 4);
  EXPECT_NE(bytes(dir_ / "a" / "car-002.png"), bytes(dir_ / "b" / "car-002.png"));
}

TEST_F(RenderTest, TwoDifferentCarsOfOneOutlineFailTheRunFreshAndFromTheCache) {
  nlohmann::json cars = nlohmann::json::parse(art::testing::sample_file(2));
  // The name is what makes the pair different cars: the test above changes the same colour alone
  // and its run still succeeds.
  cars[1]["car"] = "Other Saloon";
  cars[1]["paint"]["colour"] = "#aa3322";
  recipes(cars.dump(2));
  const std::string in = (dir_ / "recipes").string();
  const std::string cache = (dir_ / "cache").string();
  const std::string fault = "pictures 1 and 2 are different cars with nearly the same outline (1.000)";
  // The first pass must fill the cache although it ends in failure; the second then renders
  // nothing and has to report the same fault from cached pictures.
  for (const char* pass : {"rendered 2 car pictures, 0 from", "rendered 0 car pictures, 2 from"}) {
    EXPECT_EQ(run({"render", in, (dir_ / "a").string(), "--renderer", "opengl", "--cache", cache}),
              1)
        << pass;
    EXPECT_NE(out_.str().find(pass), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find(fault), std::string::npos) << out_.str();
  }
  // The sheets are drawn from the rendered pictures, the pair marked.
  const fs::path sheet = dir_ / "sheet.png";
  const fs::path look = dir_ / "look.png";
  EXPECT_EQ(run({"render", in, (dir_ / "a").string(), "--renderer", "opengl", "--cache", cache,
                 "--sheet", sheet.string(), "--lookalikes", look.string()}),
            1);
  EXPECT_GT(bytes(sheet).size(), 1000u);
  EXPECT_GT(bytes(look).size(), 1000u);
  // A few pictures alone are not compared: the others are not there to compare with.
  EXPECT_EQ(run({"render", in, (dir_ / "b").string(), "--renderer", "opengl", "--only", "2"}), 0);
}

TEST_F(RenderTest, ABrokenRecipeIsNamedByFilePictureAndField) {
  nlohmann::json cars = nlohmann::json::parse(art::testing::sample_file(2));
  cars[1]["wheels"]["wheelbase"] = 9;
  recipes(cars.dump(2));
  EXPECT_EQ(run({"render", (dir_ / "recipes").string(), (dir_ / "a").string()}), 1);
  EXPECT_NE(err_.str().find("cars-001.json: picture 2"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("wheels.wheelbase"), std::string::npos) << err_.str();
}

TEST(Proportions, ACarShorterOrLowerThanItsRecipeIsNamed) {
  // The parser takes a list of recipes, so the single sample car is wrapped in brackets and picked
  // out again with at(0).
  const art::CarRecipe car =
      art::parse_recipes("[" + art::testing::sample_car(1).dump() + "]", "sample.json").at(0);
  const Camera camera = frame_car(car);
  const CarLayer drawn = gl_render(build_car_model(car), camera, LightRig{});
  EXPECT_EQ(check_proportions(car, camera, drawn).fault, "");
  // The same pixels said to be of a car 30 cm taller and of one 80 cm longer.
  art::CarRecipe taller = car;
  taller.height += 0.3;
  // The body outline is stretched with the height so that the recipe stays consistent in itself.
  // For a height of 1.5 the factor would be 1.8 / 1.5 = 1.2. The divisor is the untouched car, not
  // the copy just changed.
  for (art::Vertex& v : taller.body) v.y *= taller.height / car.height;
  EXPECT_NE(check_proportions(taller, frame_car(taller), drawn).fault.find("below its real height"),
            std::string::npos);
  art::CarRecipe longer = car;
  longer.length += 0.8;
  EXPECT_NE(check_proportions(longer, camera, drawn).fault, "");
  // A vector built from a size alone is filled with zeros, so this layer has the right dimensions
  // but every pixel is fully transparent.
  EXPECT_EQ(check_proportions(
                car, camera,
                CarLayer{drawn.width, drawn.height, std::vector<std::uint8_t>(drawn.rgba.size())})
                .fault,
            "the car does not show");
}

TEST(Proportions, AWheelbaseOtherThanTheRecipesIsNamed) {
  const art::CarRecipe car =
      art::parse_recipes("[" + art::testing::sample_car(1).dump() + "]", "sample.json").at(0);
  const Camera camera = frame_car(car);
  const CarLayer mask = gl_mask(build_car_model(car), camera);
  EXPECT_EQ(check_wheelbase(car, camera, mask), "");
  // The same pixels said to be of a car whose front axle stands 40 cm further forward.
  art::CarRecipe longer = car;
  longer.wheels.wheelbase += 0.4;
  EXPECT_NE(check_wheelbase(longer, camera, mask).find("the wheelbase spans"), std::string::npos);
  // And of one whose wheels are not where the mask shows any.
  art::CarRecipe elsewhere = car;
  // The two changes cancel in the position of the front axle: rear 0.8 with wheelbase 2.6 would
  // become 2.0 with 1.4, both ending at 3.4. Only the rear axle moves away from the mask.
  elsewhere.wheels.rear += 1.2;
  elsewhere.wheels.wheelbase -= 1.2;
  EXPECT_NE(check_wheelbase(elsewhere, camera, mask), "");
}

TEST(PictureCache, TheKeyFollowsTheRecipeAndTheRenderer) {
  // Equal inputs must give an equal name, or nothing would be found again. A change in either the
  // recipe text or the renderer's version must give another, or an outdated picture would be
  // reused.
  const std::string a = cache_name("{\"picture\":1}", "povray 3.7");
  EXPECT_EQ(a, cache_name("{\"picture\":1}", "povray 3.7"));
  EXPECT_NE(a, cache_name("{\"picture\":2}", "povray 3.7"));
  EXPECT_NE(a, cache_name("{\"picture\":1}", "povray 3.8"));
}

}  // namespace
}  // namespace zarvella::art3d
