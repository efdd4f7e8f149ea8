#include <gtest/gtest.h>

#include "game_fixture.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

using Screens = GameFixture;

TEST_F(Screens, TheSplashHandsOverToTheTitleWithinTwoSeconds) {
  headless_->advanceMs(2000);
  EXPECT_EQ(game_->currentScreen(), ScreenId::Titlescreen);
  const auto& trace = headless_->trace();
  auto aici = std::find_if(trace.begin(), trace.end(),
                           [](const TraceLine& line) { return line.text == "log Aici"; });
  ASSERT_NE(aici, trace.end());
  EXPECT_EQ(aici->ms, 533);  // picture 33 is 32 ticks after the start at 60 ticks a second
  EXPECT_EQ((aici + 1)->text, "screen Titlescreen");
}

TEST_F(Screens, EnteringTheScreenThatShowsDoesNothing) {
  game_->enterScreen(ScreenId::Titlescreen);
  std::shared_ptr<Element> top = game_->screenTop();
  headless_->clearTrace();
  game_->enterScreen(ScreenId::Titlescreen);
  EXPECT_EQ(game_->screenTop(), top);
  EXPECT_TRUE(headless_->trace().empty());  // no entry action, no saves, no screen line
}

TEST_F(Screens, AScreenEnteredAgainIsBuiltFreshAndTheOldOneStaysSafeToTouch) {
  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  std::shared_ptr<Element> oldGame = game_->screenTop();
  std::shared_ptr<Element> oldSticker = oldGame->find("stichere")->findShared("sticker7");
  oldSticker->playFrom(1);
  oldGame->find("greatJob")->visible = true;
  headless_->platform().timers.start(650, [oldSticker] { oldSticker->x = 12345; });
  headless_->platform().tweens.start(
      {oldGame->findShared("hintboard"), TweenProperty::Position, 152.25, 849.35, 3});

  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  headless_->advanceMs(4000);

  EXPECT_FALSE(oldGame->attached());
  EXPECT_DOUBLE_EQ(oldSticker->x, 12345);  // the timer acted on its own visit's sticker
  EXPECT_DOUBLE_EQ(oldGame->find("hintboard")->y, 849.35);
  Element* sticker = game_->findOnScreen({"stichere", "sticker7"});
  EXPECT_NE(sticker, oldSticker.get());
  EXPECT_TRUE(sticker->visible);
  EXPECT_EQ(sticker->picture(), 1);
  EXPECT_DOUBLE_EQ(game_->findOnScreen({"hintboard"})->y, 359.75);
  EXPECT_FALSE(game_->findOnScreen({"greatJob"})->visible);
  EXPECT_EQ(game_->findOnScreen({"variante", "varianta_corecta"})
                ->handlers(PointerEventType::Click)
                .ids(),
            (std::vector<Handler>{Handler::variante, Handler::gamecorrectbutton,
                                  Handler::shufflearray, Handler::randomNumEvent}));
}

// Run under AddressSanitizer too: a child outliving its screen must not reach its freed parent.
TEST_F(Screens, AnElementKeptByATimerOrATweenAfterItsScreenIsGoneStandsAlone) {
  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  std::shared_ptr<Element> sticker = game_->stickers()[6]->shared_from_this();
  std::shared_ptr<Element> label =
      game_->element(ElementName::varianta4)->shared_from_this();  // two parents up
  EXPECT_EQ(sticker->path(), "GAME/stichere/sticker7");
  std::pair<double, double> before = label->stagePosition();
  std::string seen;
  headless_->platform().timers.start(100, [sticker, &seen] {
    seen = sticker->path() + " at " + std::to_string(int(sticker->stagePosition().first));
  });
  headless_->platform().tweens.start({label, TweenProperty::Position, 5, 6, 0.05});

  game_->enterScreen(ScreenId::Titlescreen);  // frees the game screen's tree
  headless_->advanceMs(200);

  EXPECT_EQ(seen, "sticker7 at " + std::to_string(int(sticker->x)));
  EXPECT_EQ(label->parent(), nullptr);
  EXPECT_EQ(label->stagePosition(), (std::pair<double, double>{5, 6}));
  EXPECT_NE(before, label->stagePosition());
  EXPECT_EQ(label->path(), "varianta4");
  EXPECT_DOUBLE_EQ(stageCentre(*label).first, 5 + label->width / 2);
}

TEST_F(Screens, ClipsAdvanceOnePicturePerTickOnTheStage) {
  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  Element* mark = game_->findOnScreen({"answers", "correct"});
  mark->playFrom(1);
  Element* sticker = game_->findOnScreen({"stichere", "sticker1"});
  sticker->playFrom(1);
  headless_->advanceFrames(2);
  EXPECT_EQ(mark->picture(), 3);
  EXPECT_TRUE(sticker->visible);
  headless_->advanceFrames(1);
  EXPECT_FALSE(sticker->visible);  // its removal ends at picture 4
  EXPECT_EQ(sticker->picture(), 4);
}

TEST_F(Screens, ATapOnAStageElementRunsItsHandlersThroughHitTesting) {
  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  game_->findOnScreen({"variante", "varianta_corecta", "varianta4"})->pointerInput = false;
  headless_->clearTrace();
  // The correct button stands at its laid-out place: x -786.85 + 1100.2 .. +282,
  // y 79.1 + 705.8 .. +50.
  game_->tapped(450, 810);
  EXPECT_EQ(count("save"), 201u);  // the shuffle's 200 and the draw's
  EXPECT_EQ(game_->progress.myArray->size(), 199u);
}

}  // namespace
}  // namespace zarvella
