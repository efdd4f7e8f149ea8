/*
 * Feeds small layout texts through parseLayout and hands the parsed files to collectArts, then
 * checks the list of arts that comes back. The rules under test are that an art is listed once
 * however often it is placed, that two places must agree on size and picture count, and that the
 * car is left out and may differ. The last two tests start one step earlier, with readLayoutFolder
 * on a scratch folder and on the shipped layouts.
 */
#include "art_list.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

LayoutFile layoutOf(const std::string& fileName, const std::string& text) {
  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. When the text does not parse, the failure is recorded and an empty
  // node is handed back, so the caller still gets a file to go on with.
  auto top = parseLayout(fileName, text);
  EXPECT_TRUE(top.ok()) << (top.ok() ? "" : top.error());
  return {fileName, top.ok() ? *top : LayoutNode{}};
}

TEST(ArtList, TakesEveryArtOnceInOrderWithoutTheCars) {
  // The expected order is that of the lines, going down into groups and panels: next_button is
  // listed although its panel is hidden. The car stands here twice in two sizes, which must
  // neither add an entry nor count as a clash.
  std::vector<LayoutFile> layouts = {
      layoutOf("screen.layout",
               "screen group size=800,1280\n"
               "  back picture size=800,1280 art=backdrop\n"
               "  photo strip size=720,450 pictures=201 art=car\n"
               "  cells group at=40,190\n"
               "    cell* oneshot size=90,90 pictures=4 art=sticker repeat=8x5 step=90,90\n"
               "  result panel hidden\n"
               "    photo strip size=280,175 pictures=201 art=car\n"
               "    ok button size=240,60 pictures=2 art=next_button\n"
               "  hint panel size=495.5,145 art=hint_board\n")};
  auto arts = collectArts(layouts);
  ASSERT_TRUE(arts.ok()) << arts.error();
  ASSERT_EQ(arts->size(), 4u);
  EXPECT_EQ((*arts)[0].name, "backdrop");
  EXPECT_EQ((*arts)[1].name, "sticker");
  // The cell is repeated 8x5 times, but the art still has the 4 pictures its line states;
  // repeating a node adds places, not pictures.
  EXPECT_EQ((*arts)[1].pictures, 4);
  // Places are written as file and line, with lines counted from 1: the cell stands on the fifth
  // line of the text.
  EXPECT_EQ((*arts)[1].place, "screen.layout:5");
  EXPECT_EQ((*arts)[2].name, "next_button");
  EXPECT_EQ((*arts)[3].name, "hint_board");
  // The layout gives a width of 495.5, so the picture is 496 pixels wide: a fraction of a pixel
  // must not be cut off.
  EXPECT_EQ((*arts)[3].pixelWidth(), 496);
  EXPECT_EQ((*arts)[3].pixelHeight(), 145);
}

struct ClashCase {
  const char* what;
  const char* first;
  const char* second;
  std::vector<std::string> fragments;  // empty: the layouts agree
};

void PrintTo(const ClashCase& c, std::ostream* out) {
  *out << c.what;
}

class ArtClash : public ::testing::TestWithParam<ClashCase> {};

TEST_P(ArtClash, NamesBothPlacesOrAgrees) {
  const ClashCase& c = GetParam();
  // Both texts are always read, as a.layout and then b.layout, because the expected fragments name
  // these files.
  std::vector<LayoutFile> layouts = {layoutOf("a.layout", c.first), layoutOf("b.layout", c.second)};
  auto arts = collectArts(layouts);
  if (c.fragments.empty()) {
    EXPECT_TRUE(arts.ok()) << arts.error();
    // A case without fragments ends here; the checks below need an error to look into.
    return;
  }
  ASSERT_FALSE(arts.ok());
  // The order and wording of the message are left open; only the fragments must be somewhere in
  // it.
  for (const std::string& fragment : c.fragments) {
    EXPECT_NE(arts.error().find(fragment), std::string::npos) << arts.error();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtClash,
    ::testing::Values(ClashCase{"size across files",
                                "a group\n  spacer group\n  one picture size=90,90 art=tile\n",
                                "b group\n  two picture size=80,90 art=tile\n",
                                {"'tile'", "90x90", "a.layout:3", "80x90", "b.layout:2"}},
                      ClashCase{"pictures in one file",
                                "a group\n  one button size=10,10 pictures=2 art=knob\n"
                                "  two button size=10,10 pictures=3 art=knob\n",
                                "b group\n",
                                {"'knob'", "2 pictures", "a.layout:2", "3 pictures", "a.layout:3"}},
                      ClashCase{"the same art twice alike",
                                "a group\n  one picture size=10,20 art=same\n",
                                "b group\n  two picture size=10,20 art=same\n",
                                {}},
                      ClashCase{"the car in two sizes",
                                "a group\n  one strip size=720,450 pictures=201 art=car\n",
                                "b group\n  two strip size=280,175 pictures=201 art=car\n",
                                {}},
                      ClashCase{"an art without a size",
                                "a group\n  one picture art=flat\n",
                                "b group\n",
                                {"a.layout:2", "field 'size'", "'flat'"}}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in the name of a case, so "size across
      // files" becomes size_across_files. Two cases whose names become equal this way would be
      // refused.
      std::string name = info.param.what;
      for (char& c : name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(ArtList, ReadsTheLayoutFilesOfAFolderAndTellsABrokenOne) {
  testing::ScratchFolder folder;
  folder.write("good.layout", "a group\n  one picture size=10,10 art=dot\n");
  folder.write("notes.txt", "not a layout\n");
  auto layouts = readLayoutFolder(folder.path());
  ASSERT_TRUE(layouts.ok()) << layouts.error();
  // One layout out of two files: notes.txt is passed over, not parsed and reported.
  EXPECT_EQ(layouts->size(), 1u);
  folder.write("worse.layout", "b group\n  two picture size=ten art=dot\n");
  // The good file is still in the folder, yet one broken layout fails the whole read, and the
  // error gives its file, line and field.
  auto broken = readLayoutFolder(folder.path());
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("worse.layout:2"), std::string::npos) << broken.error();
  EXPECT_NE(broken.error().find("size"), std::string::npos) << broken.error();
}

TEST(ArtList, TheShippedLayoutsAgreeAndNameTheScreenArt) {
  auto layouts = readLayoutFolder(testing::contentFolder() / "layout");
  ASSERT_TRUE(layouts.ok()) << layouts.error();
  auto arts = collectArts(*layouts);
  ASSERT_TRUE(arts.ok()) << arts.error();
  auto find = [&](const std::string& name) {
    for (const ScreenArt& art : *arts) {
      if (art.name == name) return art;
    }
    // An art that is not listed comes back as a default ScreenArt with an empty name, which is how
    // the check on the car below tells that it is absent.
    return ScreenArt{};
  };
  EXPECT_EQ(find("sticker").pictures, 4);
  EXPECT_EQ(find("hint_button").pictures, 12);
  EXPECT_EQ(find("car").name, "");
}

}  // namespace
}  // namespace zarvella::ui_art
