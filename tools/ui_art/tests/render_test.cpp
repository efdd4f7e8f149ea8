/*
 * Runs renderAll from end to end on real folders: it reads the layouts, loads the recipe, takes
 * pictures from the assets folder where they are given, draws the others and writes PNG files. The
 * tests look at the report, at the files written and at what is left on disk when the run is
 * refused. SmallGame sets up the folders, and a test then adds the file that makes its case.
 */
#include "render.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "picture.hpp"
#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

namespace fs = std::filesystem;

// A layout folder of two arts drawn with the shipped recipe.
struct SmallGame {
  // The layout asks for three files in all: one picture for the shade and two for the button. The
  // counts in the tests below rest on that.
  SmallGame() {
    layouts.write("quit.layout",
                  "quit group size=800,1280\n"
                  "  shade picture size=800,1280 art=dialog_shade\n"
                  "  yes button at=10,10 size=240,100 pictures=2 art=quit_button\n");
    // Only the recipe file is copied, so the folder starts without assets and a test that wants
    // some has to create them.
    fs::copy_file(testing::contentFolder() / "ui_art" / kRecipeFileName,
                  recipe.path() / kRecipeFileName);
  }

  testing::ScratchFolder layouts;
  testing::ScratchFolder recipe;
  testing::ScratchFolder output;
};

// Reads in binary mode so that no byte is translated on the way. A file that cannot be opened
// gives an empty string.
std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Render, WritesEveryPictureAtItsSize) {
  SmallGame game;
  // The ui folder does not exist yet; renderAll has to make it.
  auto report = renderAll(game.layouts.path(), game.recipe.path(), game.output.path() / "ui");
  ASSERT_TRUE(report.ok()) << report.error();
  EXPECT_EQ(report->arts, 2);
  EXPECT_EQ(report->drawn, 3);
  EXPECT_EQ(report->replaced, 0);
  struct Expected {
    const char* file;
    int width;
    int height;
  };
  for (Expected e :
       {Expected{"dialog_shade-001.png", 800, 1280}, Expected{"quit_button-001.png", 240, 100},
        Expected{"quit_button-002.png", 240, 100}}) {
    testing::Pixels pixels = testing::readPixels(game.output.path() / "ui" / e.file);
    EXPECT_EQ(pixels.width, e.width) << e.file;
    EXPECT_EQ(pixels.height, e.height) << e.file;
  }
  // The button has two pictures, so numbering must stop at 002.
  EXPECT_FALSE(fs::exists(game.output.path() / "ui" / "quit_button-003.png"));
  std::string line = summaryLine(*report, game.output.path());
  EXPECT_NE(line.find("drew 3 pictures of 2 arts"), std::string::npos) << line;
}

TEST(Render, APublishersPictureInTheAssetsFolderReplacesTheDrawnOne) {
  SmallGame game;
  fs::create_directories(game.recipe.path() / "assets");
  fs::path own = game.recipe.path() / "assets" / "quit_button-002.png";
  testing::writeSolidPng(own, 240, 100, 1, 0, 1);
  auto report = renderAll(game.layouts.path(), game.recipe.path(), game.output.path());
  ASSERT_TRUE(report.ok()) << report.error();
  // Given and drawn pictures are counted apart: 2 drawn and 1 replaced make up the three files.
  EXPECT_EQ(report->drawn, 2);
  EXPECT_EQ(report->replaced, 1);
  // The given file must arrive byte for byte, not decoded and written anew. Picture 001 has no
  // file in assets and must still be the drawn one.
  EXPECT_EQ(fileBytes(game.output.path() / "quit_button-002.png"), fileBytes(own));
  EXPECT_NE(fileBytes(game.output.path() / "quit_button-001.png"), fileBytes(own));
}

TEST(Render, APublishersPictureOfTheWrongSizeIsRefused) {
  SmallGame game;
  fs::create_directories(game.recipe.path() / "assets");
  testing::writeSolidPng(game.recipe.path() / "assets" / "quit_button-001.png", 200, 100, 1, 0, 0);
  // Two given files are wrong at once: the button has the wrong size and the shade is no PNG at
  // all. The first run must report the shade.
  game.recipe.write("assets/dialog_shade-001.png", "not a picture");
  auto report = renderAll(game.layouts.path(), game.recipe.path(), game.output.path());
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().find("dialog_shade-001.png"), std::string::npos) << report.error();
  EXPECT_NE(report.error().find("not a readable PNG"), std::string::npos) << report.error();
  // With the unreadable file gone, the second run gets to the size check. Its error must give the
  // size found, the size wanted and the layout line that asks for it.
  fs::remove(game.recipe.path() / "assets" / "dialog_shade-001.png");
  report = renderAll(game.layouts.path(), game.recipe.path(), game.output.path());
  ASSERT_FALSE(report.ok());
  for (const char* fragment : {"quit_button-001.png", "200x100", "240x100", "quit.layout:3"}) {
    EXPECT_NE(report.error().find(fragment), std::string::npos) << report.error();
  }
}

TEST(Render, AnArtTheRecipeLacksStopsTheRenderBeforeAnyFile) {
  SmallGame game;
  game.layouts.write("extra.layout", "extra group\n  rocket button size=50,50 art=rocket_button\n");
  auto report = renderAll(game.layouts.path(), game.recipe.path(), game.output.path() / "ui");
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().find("'rocket_button'"), std::string::npos) << report.error();
  EXPECT_NE(report.error().find("extra.layout:2"), std::string::npos) << report.error();
  // The arts of quit.layout are covered by the recipe and could have been drawn, yet not even the
  // folder may exist: the recipe is checked against the whole list before anything is written.
  EXPECT_FALSE(fs::exists(game.output.path() / "ui"));
}

// Numbers are filled up with zeros to three digits, so 60 becomes 060 and 112 stays as it is, and
// the files of an art sort in playing order.
TEST(Render, PictureFilesAreNumberedWithThreeDigits) {
  EXPECT_EQ(pictureFileName("sticker", 1), "sticker-001.png");
  EXPECT_EQ(pictureFileName("star_gauge", 60), "star_gauge-060.png");
  EXPECT_EQ(pictureFileName("total_gauge", 112), "total_gauge-112.png");
}

}  // namespace
}  // namespace zarvella::ui_art
