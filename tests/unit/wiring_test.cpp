/*
 * Checks which handlers hang on which elements as a game goes through a correct answer, a peeled
 * sticker, the next level and a restart. The fixture enters the title screen and then the game
 * screen; its tests call the game's handler methods directly and compare the handler lists left on
 * the elements, order included. The last test needs no game and checks only the table of handler
 * names.
 */
#include <gtest/gtest.h>

#include "game_fixture.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;
using H = Handler;

class Wiring : public GameFixture {
 protected:
  // An override replaces the base SetUp, so that one is called by hand, before the first use of
  // game_.
  void SetUp() override {
    GameFixture::SetUp();
    game_->enterScreen(ScreenId::Titlescreen);
    game_->enterScreen(ScreenId::GAME);
  }

  std::vector<Handler> clicks(ElementName name) const {
    return game_->element(name)->handlers(PointerEventType::Click).ids();
  }
};

// The answers' handlers go at the correct answer and come back, last, at the next level.
TEST_F(Wiring, TheCorrectAnswerTakesTheFourAnswerHandlersAndTheNextLevelGivesThemBack) {
  game_->variante(PointerEvent{});
  EXPECT_EQ(clicks(ElementName::varianta_corecta),
            (std::vector<Handler>{H::gamecorrectbutton, H::shufflearray, H::randomNumEvent}));
  // The wrong answer has lost its own variante_gresitedoi but keeps gamewrongbutton.
  EXPECT_EQ(clicks(ElementName::varianta_gresita2), std::vector<Handler>{H::gamewrongbutton});

  game_->nextF(PointerEvent{});
  EXPECT_EQ(clicks(ElementName::varianta_corecta),
            (std::vector<Handler>{H::gamecorrectbutton, H::shufflearray, H::randomNumEvent,
                                  H::variante}));
  for (auto [name, answer] : {std::pair{ElementName::varianta_gresita1, H::variante_gresiteunu},
                              std::pair{ElementName::varianta_gresita2, H::variante_gresitedoi},
                              std::pair{ElementName::varianta_gresita3, H::variante_gresitetrei}}) {
    EXPECT_EQ(clicks(name), (std::vector<Handler>{H::gamewrongbutton, answer}));
  }
}

TEST_F(Wiring, APeeledStickerAloneLosesItsHandlerUntilTheNextLevel) {
  std::span<Element* const> stickers = game_->stickers();
  // ASSERT rather than EXPECT, because the indexes 4 and 5 below need the stickers to be there.
  ASSERT_EQ(stickers.size(), size_t(kStickerCount));
  // One handler, dispare, serves both stickers checked here, so the event has to say which of them
  // was tapped.
  PointerEvent tap{PointerEventType::Click, stickers[4]->shared_from_this(),
                   stickers[4]->shared_from_this()};
  game_->dispare(tap);
  EXPECT_TRUE(stickers[4]->handlers(PointerEventType::Click).ids().empty());
  EXPECT_EQ(stickers[5]->handlers(PointerEventType::Click).ids(), std::vector<Handler>{H::dispare});
  game_->nextF(PointerEvent{});
  EXPECT_EQ(stickers[4]->handlers(PointerEventType::Click).ids(), std::vector<Handler>{H::dispare});
}

// The restart takes from the screen it leaves exactly the handlers tagged for it.
TEST_F(Wiring, TheRestartTakesAwayWhatItIsTaggedForAndLeavesTheRest) {
  // Taken before the restart, while the game screen is still the current one; the shared pointer
  // keeps the old screen's elements alive for the checks after it.
  std::shared_ptr<Element> left = game_->screenTop();
  auto on = [&](std::string_view path, PointerEventType event) {
    return left->findPath(path)->handlers(event).ids();
  };
  game_->tryyes(PointerEvent{});
  ASSERT_EQ(game_->currentScreen(), ScreenId::Titlescreen);
  using E = PointerEventType;
  // An element by its path, an event, and the handlers expected to remain there after the restart,
  // in order. An empty list means that none may remain.
  struct Case {
    std::string_view path;
    E event;
    std::vector<Handler> left;
  };
  for (const Case& c : {
           Case{"variante/varianta_corecta", E::Click, {H::shufflearray, H::randomNumEvent}},
           Case{"variante/varianta_gresita1", E::Click, {}},
           Case{"extra/hint_info", E::Click, {H::gameclickbutton}},
           Case{"extra/hint_info", E::Over, {}},
           Case{"extra/facebook_button", E::Click, {H::facebook}},
           Case{"extra/google_button", E::Click, {H::google}},
           Case{"extra/highscorebtn", E::Click, {H::gameclickbutton, H::gotoLeaderboards}},
           Case{"greatJob/next_photo", E::Click, {}},
           Case{"greatJob/next_photo", E::Over, {}},
           Case{"review/now", E::Click, {}},
           Case{"review/likepage", E::Click, {}},
           Case{"review/likepage", E::Over, {H::over_gameclickbutton}},
           Case{"tryagain/try_yes", E::Click, {H::tryyes}},
           Case{"tryagain/try_no", E::Click, {H::tryno}},
           Case{"tryagainend/try_again", E::Click, {H::tryyes}},
           Case{"FIRST_FRAME", E::Click, {H::go_to_first_frame, H::camera_shutter}},
           Case{"stichere/sticker40", E::Click, {H::dispare}},
       }) {
    EXPECT_EQ(on(c.path, c.event), c.left) << c.path;
  }
}

TEST(HandlerTable, NamesRoundTripForEveryHandler) {
  // Counts from 0 to kHandlerCount - 1, so the enumerators must be contiguous. Two handlers
  // sharing a name would fail here, since a name leads back to only one of them.
  for (size_t i = 0; i < kHandlerCount; ++i) {
    Handler handler = static_cast<Handler>(i);
    EXPECT_EQ(handlerByName(handlerName(handler)), handler) << handlerName(handler);
  }
  EXPECT_EQ(handlerName(Handler::variante_gresitedoi), "variante_gresitedoi");
  EXPECT_FALSE(handlerByName("variante_gresitepatru"));
}

}  // namespace
}  // namespace zarvella
