#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.hpp"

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
    for (Element* control : game_->tappableControls()) paths.push_back(control->path());
    return paths;
  }
  bool offered(const std::string& path) const {
    std::vector<std::string> paths = order();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }
};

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
  EXPECT_EQ(game_->focusedControl(), nullptr);
  game_->keyPressed(Key::FocusNext);
  EXPECT_EQ(game_->focusedControl()->path(), "GAME/FIRST_FRAME");
  game_->keyPressed(Key::FocusNext);
  EXPECT_EQ(game_->focusedControl()->path(), "GAME/moregames");
  game_->keyPressed(Key::FocusPrevious);
  game_->keyPressed(Key::FocusPrevious);  // round to the last
  EXPECT_EQ(game_->focusedControl()->path(), "GAME/adds/vorlane");

  std::vector<DrawnElement> bars;
  game_->forEachShown([&](const DrawnElement& shown) {
    if (shown.art == "focus_ring") bars.push_back(shown);
  });
  ASSERT_EQ(bars.size(), 4u);
  // Together the bars surround the control's box, and none lies over it.
  StageBox box = stageBox(*game_->focusedControl());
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
  EXPECT_EQ(game_->focusedControl(), nullptr);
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
  EXPECT_EQ(game_->level.hint_apasat, 2);
  game_->keyPressed(Key::Answer4);  // the intro's laid-out lower right answer is the right one
  headless_->advanceMs(4200);
  game_->keyPressed(Key::Press);  // next
  EXPECT_FALSE(game_->findOnScreen({"greatJob"})->visible);
  EXPECT_EQ(game_->gamelevel, 1);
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
