#include "compose.hpp"

#include <gtest/gtest.h>

#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

// A small screen: a red dot inside a panel, a hidden blue dot, a half-seen red dot, a text.
struct SmallScreen {
  SmallScreen() {
    layout = folder.write(
        "screen.layout",
        "screen group size=200,100\n"
        "  panel panel at=100,50\n"
        "    dot picture at=10,10 size=20,20 art=red\n"
        "  secret picture at=0,0 size=20,20 art=blue hidden\n"
        "  faint picture at=50,0 size=20,20 art=red alpha=0.5\n"
        "  big picture at=0,60 size=40,40 art=red\n"
        "  label text at=150,0 size=50,40 text=\"II\" font=30 bold color=#00ff00 align=center\n");
    testing::writeSolidPng(folder.path() / "red-001.png", 20, 20, 1, 0, 0);
    testing::writeSolidPng(folder.path() / "blue-001.png", 20, 20, 0, 0, 1);
  }

  testing::Pixels shot(const ComposeOptions& options, ComposeReport* report = nullptr) {
    auto result = composeScreen(layout, folder.path(), folder.path() / "shot.png", options);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    if (report && result.ok()) *report = *result;
    return testing::readPixels(folder.path() / "shot.png");
  }

  testing::ScratchFolder folder;
  std::filesystem::path layout;
};

int greenIn(const testing::Pixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += p.green(x, y) > 200 && p.red(x, y) < 50 ? 1 : 0;
  }
  return n;
}

TEST(Compose, PlacesChildrenWithinTheirParentsAndSkipsHiddenOnes) {
  SmallScreen screen;
  ComposeReport report;
  testing::Pixels p = screen.shot({}, &report);
  ASSERT_EQ(p.width, 200);
  ASSERT_EQ(p.height, 100);
  EXPECT_EQ(p.red(115, 65), 255);     // the dot at 100+10, 50+10
  EXPECT_EQ(p.red(105, 55), 0);       // the panel itself has no picture
  EXPECT_EQ(p.blue(5, 5), 0);         // hidden
  EXPECT_NEAR(p.red(55, 5), 128, 2);  // half seen
  EXPECT_EQ(p.red(35, 95), 255);      // a picture smaller than its place is scaled into it
  EXPECT_GT(greenIn(p, 150, 0, 200, 40), 20);
  EXPECT_EQ(greenIn(p, 150, 0, 200, 2), 0);  // the text stands centred up and down
  EXPECT_TRUE(report.missing.empty());
}

TEST(Compose, OptionsShowMoveRetextAndSwapPictures) {
  SmallScreen screen;
  ComposeOptions options;
  options.show = {"secret"};
  options.places = {{"screen/panel", {0, 0}}};
  options.texts = {{"label", ""}};
  options.alphas = {{"faint", 1.0}};
  options.pictures = {{"big", 2}};
  ComposeReport report;
  testing::Pixels p = screen.shot(options, &report);
  EXPECT_EQ(p.blue(5, 5), 255);    // shown
  EXPECT_EQ(p.blue(15, 15), 255);  // and over the moved dot, as it comes later in the file
  EXPECT_EQ(p.red(25, 25), 255);   // the dot, moved with its panel to 0,0
  EXPECT_EQ(p.red(115, 65), 0);
  EXPECT_EQ(p.red(55, 5), 255);
  EXPECT_EQ(greenIn(p, 150, 0, 200, 40), 0);
  ASSERT_EQ(report.missing.size(), 1u);
  EXPECT_EQ(report.missing[0], "red-002.png");
}

TEST(Compose, ABrokenLayoutIsToldWithItsLine) {
  SmallScreen screen;
  screen.folder.write("screen.layout", "screen group\n  dot picture alpha=7 art=red\n");
  auto result =
      composeScreen(screen.layout, screen.folder.path(), screen.folder.path() / "x.png", {});
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("screen.layout:2"), std::string::npos) << result.error();
  EXPECT_NE(result.error().find("alpha"), std::string::npos) << result.error();
}

}  // namespace
}  // namespace zarvella::ui_art
