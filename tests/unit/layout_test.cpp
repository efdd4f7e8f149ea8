/*
 * Checks the layout parser and the content loader, first on the layouts the game ships and then on
 * small or altered ones. The shipped tests read the folder ZARVELLA_CONTENT_DIR through a
 * ContentSource, let loadContent build the layout trees, and look elements up by slash-separated
 * paths. EditedContent stands in front of that folder and swaps one file's text, so a test can
 * break a layout without touching the disk. The parser tests skip the loader and hand parseLayout
 * a string with a made-up file name, which then has to turn up in the error.
 */
#include "core/layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/content.hpp"
#include "core/screen_builder.hpp"
#include "platform/dir_content.hpp"

namespace zarvella {
namespace {

// Pins the path, kind and starting visibility of elements in the title, preloader, game and quit
// layouts. A renamed element, a changed kind or a flipped hidden flag in a layout file fails here,
// so such an edit has to be matched in this table.
TEST(ShippedLayouts, HoldEveryElementTheGameDrives) {
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  Expected<GameContent> content = loadContent(source);
  // Stops the test on a failed load, since content-> below needs a value.
  ASSERT_TRUE(content.ok()) << content.error();
  const ScreenLayouts& layouts = content->layouts;
  struct Expect {
    const LayoutNode* top;
    const char* path;
    ElementKind kind;
    bool visible;
  };
  const LayoutNode& game = layouts.game;
  for (const Expect& e : {
           Expect{&layouts.title, "play_btn", ElementKind::Button, true},
           Expect{&layouts.title, "light1", ElementKind::Picture, false},
           Expect{&layouts.preloader, "loading_text", ElementKind::Animation, true},
           Expect{&layouts.preloader, "closeAd", ElementKind::Button, true},
           Expect{&layouts.preloader, "addsPre", ElementKind::Button, true},
           Expect{&game, "poze", ElementKind::PictureStrip, true},
           Expect{&game, "stichere/sticker1", ElementKind::OneShotClip, true},
           Expect{&game, "stichere/sticker40", ElementKind::OneShotClip, true},
           Expect{&game, "variante/varianta_gresita1/varianta1", ElementKind::TextField, true},
           Expect{&game, "variante/varianta_gresita2/varianta2", ElementKind::TextField, true},
           Expect{&game, "variante/varianta_gresita3/varianta3", ElementKind::TextField, true},
           Expect{&game, "variante/varianta_corecta/varianta4", ElementKind::TextField, true},
           Expect{&game, "answers/correct", ElementKind::Animation, false},
           Expect{&game, "answers/wrong", ElementKind::Animation, false},
           Expect{&game, "extra/hint_info", ElementKind::Button, true},
           Expect{&game, "extra/facebook_button", ElementKind::Button, true},
           Expect{&game, "extra/tweeter_button", ElementKind::Button, true},
           Expect{&game, "extra/google_button", ElementKind::Button, true},
           Expect{&game, "extra/highscorebtn", ElementKind::Button, true},
           Expect{&game, "hintboard/boarduldehint/hinturi", ElementKind::TextField, true},
           Expect{&game, "greatJob", ElementKind::Panel, false},
           Expect{&game, "greatJob/poze", ElementKind::PictureStrip, true},
           Expect{&game, "greatJob/ANIMALname_greatJob", ElementKind::TextField, true},
           Expect{&game, "greatJob/panou_hinturi/hinturi_GreatJob", ElementKind::TextField, true},
           Expect{&game, "greatJob/gamelevel_GreatJob", ElementKind::TextField, true},
           Expect{&game, "greatJob/realscore_greatJob", ElementKind::TextField, true},
           Expect{&game, "greatJob/stars", ElementKind::Gauge, true},
           Expect{&game, "greatJob/next_photo", ElementKind::Button, false},
           Expect{&game, "text1", ElementKind::TextField, true},
           Expect{&game, "text2", ElementKind::TextField, true},
           Expect{&game, "realscore", ElementKind::TextField, true},
           Expect{&game, "scor_level", ElementKind::TextField, true},
           Expect{&game, "game_level", ElementKind::TextField, true},
           Expect{&game, "ghiciteconsecutive", ElementKind::TextField, true},
           Expect{&game, "randomNumberText", ElementKind::TextField, true},
           Expect{&game, "randomNumText", ElementKind::TextField, true},
           Expect{&game, "stars_highscore", ElementKind::Gauge, true},
           Expect{&game, "review/now", ElementKind::Button, true},
           Expect{&game, "review/later", ElementKind::Button, true},
           Expect{&game, "review/likepage", ElementKind::Button, true},
           Expect{&game, "tryagain/try_yes", ElementKind::Button, true},
           Expect{&game, "tryagain/try_no", ElementKind::Button, true},
           Expect{&game, "tryagainend/try_again", ElementKind::Button, true},
           Expect{&game, "FIRST_FRAME", ElementKind::Button, true},
           Expect{&game, "TUTORIAL/tut1/close_tutorial1", ElementKind::Button, true},
           Expect{&game, "adds/vorlane", ElementKind::Button, true},
           Expect{&game, "moregames", ElementKind::Button, true},
           Expect{&game, "Audio1_31/play_btn", ElementKind::Button, true},
           Expect{&layouts.quitDialog, "yesBtn_mc", ElementKind::Button, true},
           Expect{&layouts.quitDialog, "noBtn_mc", ElementKind::Button, true},
           Expect{&layouts.quitDialog, "adds", ElementKind::Picture, true},
       }) {
    // The path starts below the top node, so "poze" and "greatJob/poze" are two different nodes of
    // the same tree.
    const LayoutNode* node = findLayoutNode(*e.top, e.path);
    // Ends the test at the first path not found. The lookups after the loop dereference poze,
    // greatJob/stars and hintboard without a check and lean on this.
    ASSERT_NE(node, nullptr) << e.top->name << "/" << e.path;
    EXPECT_EQ(node->kind, e.kind) << e.path;
    // visible is the node's own flag and is not inherited: greatJob is hidden, yet its child
    // greatJob/poze is expected to be visible.
    EXPECT_EQ(node->visible, e.visible) << e.path;
  }
  EXPECT_EQ(findLayoutNode(game, "poze")->pictures, 201);
  EXPECT_GE(findLayoutNode(game, "greatJob/stars")->pictures, 56);
  EXPECT_DOUBLE_EQ(findLayoutNode(game, "hintboard")->x, 152.25);
  EXPECT_DOUBLE_EQ(findLayoutNode(game, "hintboard")->y, 359.75);
  // The stickers come from one repeat=8x5 line whose copies are numbered from 1, so 40 is the last
  // and 41 must not exist.
  EXPECT_EQ(findLayoutNode(game, "stichere/sticker41"), nullptr);
  // Copies are numbered along a row first: eight fill the first row, so the ninth begins the next
  // one.
  EXPECT_DOUBLE_EQ(findLayoutNode(game, "stichere/sticker9")->y, 72);  // second row
}

// Serves the shipped content with one file replaced.
class EditedContent final : public ContentSource {
 public:
  EditedContent(std::string path, std::string text)
      : path_(std::move(path)), text_(std::move(text)) {}
  // Only an exact match of the path gets the replacement text; any other path goes to the shipped
  // folder and its answer is passed on unchanged.
  std::optional<std::string> read(std::string_view path) override {
    if (path == path_) return text_;
    return shipped_.read(path);
  }

 private:
  DirContentSource shipped_{ZARVELLA_CONTENT_DIR};
  std::string path_;
  std::string text_;
};

// Spoils one thing at a time in the real game layout and expects the load to fail with an error
// that names both the file and the element.
TEST(ShippedLayouts, AnElementTheGameNeedsMissingStopsTheLoadWithItsName) {
  DirContentSource shipped(ZARVELLA_CONTENT_DIR);
  std::string game = *shipped.read("layout/game.layout");
  struct Case {
    std::string from, to, message;
  };
  // The smaller grid 8x4 makes only 32 stickers, so sticker33 is the one reported missing. The
  // leading spaces in the search texts are the layout's indentation and keep a match from starting
  // inside a longer name.
  for (const Case& c : {
           Case{"    varianta_corecta button", "    varianta_correct button",
                "element 'variante/varianta_corecta' is missing"},
           Case{"repeat=8x5", "repeat=8x4", "'stichere/sticker33' is missing"},
           Case{"  text1 text", "  text1 button", "field 'kind': 'text1' is of the wrong kind"},
       }) {
    std::string edited = game;
    // The search text has to occur in the shipped layout: if find gives npos, replace throws
    // std::out_of_range, so a stale case fails instead of loading an unedited file.
    edited.replace(edited.find(c.from), c.from.size(), c.to);
    EditedContent source("layout/game.layout", edited);
    Expected<GameContent> content = loadContent(source);
    ASSERT_FALSE(content.ok()) << c.to;
    // The error shows the path with content/ in front, while the source is asked for it without
    // that prefix.
    EXPECT_NE(content.error().find("content/layout/game.layout"), std::string::npos);
    EXPECT_NE(content.error().find(c.message), std::string::npos) << content.error();
  }
}

TEST(LayoutParser, BuildsTheTreeWithRepeatsAndQuotedTexts) {
  Expected<LayoutNode> top = parseLayout("t.layout",
                                         "# comment\n"
                                         "top group size=800,1280\n"
                                         "  box panel at=10,20 hidden\n"
                                         "    label text text=\"Hello, \\\"world\\\" \" input=off\n"
                                         "  s* oneshot pictures=4 repeat=2x2 step=5,7 at=1,1\n");
  ASSERT_TRUE(top.ok()) << top.error();
  // The box and the 2x2 copies of s* make five children; the label hangs under the box and is not
  // counted.
  ASSERT_EQ(top->children.size(), 5u);
  const LayoutNode& label = top->children[0].children[0];
  // Commas, spaces and escaped quotes inside the quotes belong to the text, and the space before
  // the closing quote is kept.
  EXPECT_EQ(label.text, "Hello, \"world\" ");
  EXPECT_FALSE(label.pointerInput);
  EXPECT_FALSE(top->children[0].visible);
  // Index 4 is the fourth copy, in the second column and second row: x = 1 + 5 = 6 and y = 1 + 7 =
  // 8.
  EXPECT_EQ(top->children[4].name, "s4");
  EXPECT_DOUBLE_EQ(top->children[4].x, 6);
  EXPECT_DOUBLE_EQ(top->children[4].y, 8);
}

// Gives the parser one fault per text and expects the file, the line counted from 1 and, where a
// field is to blame, its name.
TEST(LayoutParser, NamesFileLineAndFieldOfAFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"top group\n  a button size=1\n", "t.layout:2: field 'size':"},
           Case{"top group\n  a widget\n", "t.layout:2: field 'kind': unknown kind 'widget'"},
           Case{"top group\n  a button colour=#fff\n", "t.layout:2: field 'colour': unknown field"},
           Case{"top group\n  a button\n  a text\n", "t.layout:3: field 'name':"},
           Case{"top group\n      deep button\n", "t.layout:2: indented more than one step"},
           Case{"top group\n  s oneshot pictures=3\n", "t.layout:2: field 'pictures':"},
           Case{"top group\n  t text text=\"open\n", "t.layout:2: a quoted text is not closed"},
           Case{"top group\nother group\n", "t.layout:2: a layout has one top element"},
           Case{"# nothing\n", "t.layout:"},
           Case{"top group\n  s* button repeat=0x3\n", "t.layout:2: field 'repeat':"},
           Case{"top group\n  a button alpha=2\n", "t.layout:2: field 'alpha':"},
       }) {
    Expected<LayoutNode> result = parseLayout("t.layout", c.text);
    ASSERT_FALSE(result.ok()) << c.text;
    // Looks for a part of the error, so words outside the pinned part may change without failing
    // the case.
    EXPECT_NE(result.error().find(c.message), std::string::npos)
        << "got: " << result.error() << "\nwanted: " << c.message;
  }
}

}  // namespace
}  // namespace zarvella
