#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "shell/focus_direction.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

class KeyPlay : public GameFixture {
 protected:
  void intoGame() {
    game_->enterScreen(ScreenId::Titlescreen);
    game_->enterScreen(ScreenId::GAME);
  }
  std::vector<std::string> order() const {
    std::vector<std::string> paths;
    for (Element* control : game_->keyPlay().tappableControls()) paths.push_back(control->path());
    return paths;
  }
  bool offered(const std::string& path) const {
    std::vector<std::string> paths = order();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }
  std::string focus() const {
    Element* focused = game_->keyPlay().focusedControl();
    return focused ? focused->path() : "none";
  }
  // Tabs until the ring stands on the control; the level under way, its tutorial closed.
  void focusOn(const std::string& path) {
    for (size_t i = 0; i < 80 && focus() != path; ++i) game_->keyPressed(Key::FocusNext);
    ASSERT_EQ(focus(), path);
  }
  void intoLevel() {
    intoGame();
    game_->findOnScreen({"TUTORIAL"})->visible = false;
  }
};

constexpr Key kFocusKeys[] = {Key::FocusNext, Key::FocusPrevious, Key::FocusUp,
                              Key::FocusDown, Key::FocusLeft,     Key::FocusRight};

TEST_F(KeyPlay, TheFocusGoesInScreenOrderOverWhatATapWouldReach) {
  intoGame();
  std::vector<std::string> paths = order();
  ASSERT_GE(paths.size(), 8u);
  EXPECT_EQ(paths[0], "GAME/FIRST_FRAME");
  EXPECT_EQ(paths[1], "GAME/moregames");
  EXPECT_EQ(paths.back(), "GAME/adds/vorlane");
  // The tutorial covers the upper stickers: they are not offered until it closes.
  EXPECT_FALSE(offered("GAME/stichere/sticker1"));
  game_->findOnScreen({"TUTORIAL"})->visible = false;
  EXPECT_TRUE(offered("GAME/stichere/sticker1"));
  // Rows from the top, each from the left: the four answers read upper left, upper right,
  // lower left, lower right.
  std::vector<std::string> answers;
  for (const std::string& path : order()) {
    if (path.rfind("GAME/variante/", 0) == 0) answers.push_back(path);
  }
  EXPECT_EQ(answers, (std::vector<std::string>{
                         "GAME/variante/varianta_gresita1", "GAME/variante/varianta_gresita2",
                         "GAME/variante/varianta_gresita3", "GAME/variante/varianta_corecta"}));
}

TEST_F(KeyPlay, TabAndTheArrowsMoveTheRingAndItIsDrawnAroundTheControl) {
  intoGame();
  EXPECT_EQ(game_->keyPlay().focusedControl(), nullptr);
  game_->keyPressed(Key::FocusNext);
  EXPECT_EQ(focus(), "GAME/TUTORIAL/tut1/close_tutorial1");
  focusOn("GAME/FIRST_FRAME");
  game_->keyPressed(Key::FocusNext);
  EXPECT_EQ(focus(), "GAME/moregames");
  game_->keyPressed(Key::FocusPrevious);
  game_->keyPressed(Key::FocusPrevious);  // round to the last
  EXPECT_EQ(focus(), "GAME/adds/vorlane");

  std::vector<DrawnElement> bars;
  game_->forEachShown([&](const DrawnElement& shown) {
    if (shown.art == "focus_ring") bars.push_back(shown);
  });
  ASSERT_EQ(bars.size(), 4u);
  // Together the bars surround the control's box, and none lies over it.
  StageBox box = stageBox(*game_->keyPlay().focusedControl());
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const DrawnElement& bar : bars) {
    left = std::min(left, bar.x);
    top = std::min(top, bar.y);
    right = std::max(right, bar.x + bar.width);
    bottom = std::max(bottom, bar.y + bar.height);
    bool overlaps = bar.x < box.right && bar.x + bar.width > box.left && bar.y < box.bottom &&
                    bar.y + bar.height > box.top;
    EXPECT_FALSE(overlaps);
  }
  EXPECT_LT(left, box.left);
  EXPECT_LT(top, box.top);
  EXPECT_GT(right, box.right);
  EXPECT_GT(bottom, box.bottom);
  // A finger takes over: the ring goes.
  game_->tapped(5, 5);
  EXPECT_EQ(game_->keyPlay().focusedControl(), nullptr);
}

// The first Tab or arrow of a screen lands on what the player plays next there, whichever key it
// is, and never on start-over.
TEST_F(KeyPlay, TheFirstFocusKeyLandsOnThePrimaryControlOfEachScreen) {
  struct Case {
    const char* what;
    std::function<void()> reach;
    const char* expected;
  };
  const Case cases[] = {
      {"title", [&] { game_->enterScreen(ScreenId::Titlescreen); }, "Titlescreen/play_btn"},
      {"tutorial", [&] { intoGame(); }, "GAME/TUTORIAL/tut1/close_tutorial1"},
      {"level", [&] { intoLevel(); }, "GAME/variante/varianta_gresita1"},
      {"start-over question",
       [&] {
         intoLevel();
         game_->findOnScreen({"tryagain"})->visible = true;
       },
       "GAME/tryagain/try_no"},
      {"quit dialog",
       [&] {
         intoLevel();
         game_->backOpensQuitDialog = true;
         game_->keyPressed(Key::Back);
       },
       "confirmQuit_mc/noBtn_mc"},
      // Last, since a level answered is saved: the cases above start at level 0.
      {"result panel",
       [&] {
         intoLevel();
         auto [x, y] = stageCentre(*game_->findOnScreen({"variante", "varianta_corecta"}));
         game_->tapped(x, y);
         headless_->advanceMs(4200);
       },
       "GAME/greatJob/next_photo"},
  };
  for (const Case& c : cases) {
    for (Key key : kFocusKeys) {
      startGame();
      c.reach();
      ASSERT_EQ(game_->keyPlay().focusedControl(), nullptr) << c.what;
      game_->keyPressed(key);
      EXPECT_EQ(focus(), c.expected) << c.what << ", key " << int(key);
    }
  }
}

// The arrows move over the screen as it looks: the sticker grid by row and column, the answers
// by their two columns, and nothing happens where nothing lies that way.
TEST_F(KeyPlay, TheArrowsGoToTheNearestControlThatWay) {
  struct Case {
    const char* from;
    Key key;
    const char* to;
  };
  const Case cases[] = {
      {"GAME/stichere/sticker3", Key::FocusDown, "GAME/stichere/sticker11"},
      {"GAME/stichere/sticker11", Key::FocusUp, "GAME/stichere/sticker3"},
      {"GAME/stichere/sticker3", Key::FocusRight, "GAME/stichere/sticker4"},
      {"GAME/stichere/sticker3", Key::FocusLeft, "GAME/stichere/sticker2"},
      {"GAME/stichere/sticker9", Key::FocusLeft, "GAME/stichere/sticker9"},
      {"GAME/stichere/sticker16", Key::FocusRight, "GAME/stichere/sticker16"},
      {"GAME/stichere/sticker2", Key::FocusUp, "GAME/FIRST_FRAME"},
      {"GAME/stichere/sticker7", Key::FocusUp, "GAME/moregames"},
      {"GAME/FIRST_FRAME", Key::FocusDown, "GAME/stichere/sticker2"},
      {"GAME/FIRST_FRAME", Key::FocusRight, "GAME/moregames"},
      {"GAME/stichere/sticker33", Key::FocusDown, "GAME/extra/hint_info"},
      {"GAME/extra/hint_info", Key::FocusDown, "GAME/variante/varianta_gresita1"},
      {"GAME/variante/varianta_gresita1", Key::FocusRight, "GAME/variante/varianta_gresita2"},
      {"GAME/variante/varianta_gresita1", Key::FocusDown, "GAME/variante/varianta_gresita3"},
      {"GAME/variante/varianta_gresita3", Key::FocusRight, "GAME/variante/varianta_corecta"},
      {"GAME/variante/varianta_corecta", Key::FocusDown, "GAME/adds/vorlane"},
      {"GAME/adds/vorlane", Key::FocusDown, "GAME/adds/vorlane"},
  };
  intoLevel();
  for (const Case& c : cases) {
    focusOn(c.from);
    game_->keyPressed(c.key);
    EXPECT_EQ(focus(), c.to) << "from " << c.from << ", key " << int(c.key);
  }
}

// Enter peels the sticker under the ring; the ring goes on to the next sticker of the grid that
// can still be peeled, round from the last to the first, and to the first answer once none is
// left.
TEST_F(KeyPlay, AfterAPeelTheRingGoesToTheNextStickerOfTheGrid) {
  intoLevel();
  focusOn("GAME/stichere/sticker3");
  game_->keyPressed(Key::Press);
  EXPECT_EQ(game_->level.score_stickere, 390);
  EXPECT_EQ(focus(), "GAME/stichere/sticker4");
  game_->keyPressed(Key::Press);
  EXPECT_EQ(focus(), "GAME/stichere/sticker5");
  focusOn("GAME/stichere/sticker40");
  game_->keyPressed(Key::Press);
  EXPECT_EQ(focus(), "GAME/stichere/sticker1");
  for (int peeled = 3; peeled < 40; ++peeled) game_->keyPressed(Key::Press);
  EXPECT_EQ(game_->level.score_stickere, 0);
  EXPECT_EQ(focus(), "GAME/variante/varianta_gresita1");
}

// The next button takes the ring when it shows while the player plays by keys; after a touch it
// shows with no ring, and Enter presses it all the same.
TEST_F(KeyPlay, TheNextButtonTakesTheRingWhenItShows) {
  for (bool byKeys : {true, false}) {
    startGame();
    intoLevel();
    double level = game_->progress.gamelevel;
    if (byKeys) {
      game_->keyPressed(Key::Answer4);  // the intro's laid-out lower right answer is the right one
    } else {
      auto [x, y] = stageCentre(*game_->findOnScreen({"variante", "varianta_corecta"}));
      game_->tapped(x, y);
    }
    headless_->advanceMs(4100);
    EXPECT_EQ(focus(), "none");
    headless_->advanceMs(100);
    EXPECT_EQ(focus(), byKeys ? "GAME/greatJob/next_photo" : "none");
    game_->keyPressed(Key::Press);
    EXPECT_EQ(game_->progress.gamelevel, level + 1) << "by keys " << byKeys;
  }
  // Under the quit dialog the next button, out of reach, does not take the ring.
  startGame();
  intoLevel();
  auto [x, y] = stageCentre(*game_->findOnScreen({"variante", "varianta_corecta"}));
  game_->tapped(x, y);
  game_->keyPressed(Key::Hint);  // the player goes on by keys
  game_->backOpensQuitDialog = true;
  game_->keyPressed(Key::Back);
  headless_->advanceMs(4200);
  EXPECT_EQ(focus(), "none");
}

// The rule of the arrows alone, on a grid of boxes: two rows of three, a wide box below.
TEST(FocusDirection, TheNearestInLineFirstThenTheNearestBeyond) {
  const StageBox boxes[] = {
      {0, 0, 10, 10},   {20, 0, 30, 10},  {40, 0, 50, 10},   // 0 1 2
      {0, 20, 10, 30},  {20, 20, 30, 30}, {40, 20, 50, 30},  // 3 4 5
      {35, 40, 95, 50},                                      // 6, out of line with 3 and 4
  };
  struct Case {
    size_t from;
    FocusDirection direction;
    std::optional<size_t> to;
  };
  const Case cases[] = {
      {1, FocusDirection::Down, 4},   {4, FocusDirection::Up, 1},    {0, FocusDirection::Right, 1},
      {2, FocusDirection::Left, 1},   {0, FocusDirection::Left, {}}, {0, FocusDirection::Up, {}},
      {5, FocusDirection::Down, 6},   {4, FocusDirection::Down, 6},  {6, FocusDirection::Up, 5},
      {2, FocusDirection::Right, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestInDirection(boxes, c.from, c.direction), c.to)
        << "from " << c.from << " way " << int(c.direction);
  }
  EXPECT_EQ(nearestInDirection(boxes, 99, FocusDirection::Up), std::nullopt);
}

// Key k answers the k-th button in reading order, whichever layout the level draws.
TEST_F(KeyPlay, TheAnswerKeysFollowTheReadingOrderOfEveryLayout) {
  // Where the correct answer stands in reading order, by layout number.
  const int correctAt[4] = {1, 2, 3, 4};
  for (int layout = 0; layout < 4; ++layout) {
    startGame();
    intoGame();
    game_->randomNum = layout;
    game_->applyQuestion(5);
    for (int k = 1; k <= 4; ++k) {
      if (k == correctAt[layout]) continue;
      game_->keyPressed(Key(int(Key::Answer1) + k - 1));
    }
    EXPECT_EQ(game_->ghiciteConsecutiv, 0) << "layout " << layout;
    EXPECT_EQ(game_->level.totalScore, -300) << "layout " << layout;
    game_->keyPressed(Key(int(Key::Answer1) + correctAt[layout] - 1));
    EXPECT_EQ(game_->ghiciteConsecutiv, 1) << "layout " << layout;
  }
}

TEST_F(KeyPlay, EnterPressesThePrimaryButtonOnShow) {
  game_->enterScreen(ScreenId::Titlescreen);
  game_->keyPressed(Key::Press);
  EXPECT_EQ(game_->currentScreen(), ScreenId::PRELOADER);
  game_->keyPressed(Key::Press);  // the continue button is not there yet
  EXPECT_EQ(game_->currentScreen(), ScreenId::PRELOADER);
  headless_->advanceMs(7000);
  game_->keyPressed(Key::Press);
  EXPECT_EQ(game_->currentScreen(), ScreenId::GAME);
  game_->keyPressed(Key::Press);  // got it
  EXPECT_FALSE(game_->findOnScreen({"TUTORIAL"})->visible);
  game_->keyPressed(Key::Hint);
  EXPECT_TRUE(game_->level.hint_apasat);
  game_->keyPressed(Key::Answer4);  // the intro's laid-out lower right answer is the right one
  headless_->advanceMs(4200);
  game_->keyPressed(Key::Press);  // next
  EXPECT_FALSE(game_->findOnScreen({"greatJob"})->visible);
  EXPECT_EQ(game_->progress.gamelevel, 1);
  // The back key opens the quit dialog, whose play-on is then the primary button.
  game_->keyPressed(Key::Back);
  EXPECT_TRUE(game_->quitDialogShown());
  game_->keyPressed(Key::Press);
  EXPECT_FALSE(game_->quitDialogShown());
}

TEST_F(KeyPlay, EveryKeyReachesTheGamesKeyHandler) {
  game_->enterScreen(ScreenId::Titlescreen);
  for (Key key : {Key::Answer1, Key::Hint, Key::FocusNext, Key::FocusPrevious, Key::Press}) {
    game_->enterScreen(ScreenId::Titlescreen);
    EXPECT_TRUE(game_->keyPressed(key)) << int(key);  // its default action suppressed
  }
}

}  // namespace
}  // namespace zarvella
