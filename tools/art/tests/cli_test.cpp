/*
 * Runs the command line in-process through run_cli and checks its exit code, the files it leaves
 * and its error text. A test writes its inputs into a scratch folder, calls run with the
 * arguments, then looks at the results. Exit code 0 is expected for success, 1 for an input file
 * with an error in it and 2 for wrong arguments.
 */
#include "zarvella/art/cli.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_recipe.hpp"

namespace zarvella::art {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder, named after the test so that two of them do not share files.
// Clearing it in SetUp also removes what an aborted run left behind.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zarvella-art-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out. Binary mode keeps line ends as given.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  int run(const std::vector<std::string>& args) {
    // Emptied first, so checks see only the latest call's text.
    out_.str("");
    err_.str("");
    return run_cli(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CliTest, RenderWritesOneNumberedPicturePerRecipe) {
  const fs::path recipes = write("cars.json", testing::sample_file(2));
  ASSERT_EQ(run({"render", recipes.string(), (dir_ / "out").string()}), 0) << err_.str();
  for (const char* name : {"car-001.png", "car-002.png"}) {
    cairo_surface_t* png =
        cairo_image_surface_create_from_png((dir_ / "out" / name).string().c_str());
    // Cairo returns an error surface rather than null when a PNG cannot be read, so the status has
    // to be asked.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << name;
    EXPECT_EQ(cairo_image_surface_get_width(png), 720);
    EXPECT_EQ(cairo_image_surface_get_height(png), 450);
    cairo_surface_destroy(png);
  }
  EXPECT_FALSE(fs::exists(dir_ / "out" / "car-003.png"));
}

TEST_F(CliTest, BrokenRecipeFileExitsWithOneAndNamesTheField) {
  std::string text = testing::sample_file(2);
  // The quoted word is 8 characters long. Only the first match changes, which is why the error is
  // expected for picture 1.
  text.replace(text.find("\"spokes\""), 8, "\"spokez\"");
  const fs::path recipes = write("cars.json", text);
  EXPECT_EQ(run({"render", recipes.string(), (dir_ / "out").string()}), 1);
  EXPECT_NE(err_.str().find("cars.json"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("picture 1"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("'wheels.rim'"), std::string::npos) << err_.str();
}

TEST_F(CliTest, SheetCaptionsComeFromTheBankAndMismatchesAreReported) {
  const fs::path recipes = write("cars.json", testing::sample_file(2));
  const fs::path bank =
      write("questions.tsv",
            "number\twrongName1\twrongName2\twrongName3\tcorrectName\tcaption\thint\n"
            "0\ta\tb\tc\tTest Saloon\tx\ty\n"
            "1\ta\tb\tc\tŠkoda Favorit\tx\ty\n");
  const fs::path sheet = dir_ / "sheet.png";
  ASSERT_EQ(run({"sheet", recipes.string(), bank.string(), sheet.string()}), 0) << err_.str();
  EXPECT_TRUE(fs::exists(sheet));
  // Bank rows count from 0 and pictures from 1: row 0 agrees with picture 1, while row 1 names
  // another car than picture 2. The mismatch is reported, yet the exit code stays 0.
  EXPECT_EQ(err_.str().find("picture 1 "), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("picture 2 is drawn as \"Test Saloon\""), std::string::npos)
      << err_.str();
}

TEST_F(CliTest, BrokenBankExitsWithOne) {
  const fs::path recipes = write("cars.json", testing::sample_file(1));
  const fs::path bank = write("questions.tsv", "number\tname\n0\tx\n");
  EXPECT_EQ(run({"sheet", recipes.string(), bank.string(), (dir_ / "s.png").string()}), 1);
  EXPECT_NE(err_.str().find("correctName"), std::string::npos) << err_.str();
}

TEST_F(CliTest, WrongArgumentsPrintUsage) {
  EXPECT_EQ(run({}), 2);
  EXPECT_NE(err_.str().find("usage"), std::string::npos);
  EXPECT_EQ(run({"render", "only-one-argument"}), 2);
  EXPECT_EQ(run({"paint", "a", "b"}), 2);
}

}  // namespace
}  // namespace zarvella::art
