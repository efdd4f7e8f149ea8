// A game controller's buttons, fed to SDL as synthetic events, reach the game as its keys: the
// pad moves the focus, A presses the focused control, B is the back key.

#include <gtest/gtest.h>

#include "../unit/game_fixture.hpp"
#include "platform/sdl/sdl_keys.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

class Controller : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    game_->enterScreen(ScreenId::Titlescreen);
    game_->enterScreen(ScreenId::GAME);
    game_->backNumber = 1;  // as the continue button leaves it
  }
  void TearDown() override { SDL_Quit(); }

  // Pushes the button's press through SDL's own event queue, then hands what comes out to the
  // game as the desktop does.
  void press(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    event.cbutton.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    SDL_Event delivered{};
    SDL_PumpEvents();
    ASSERT_EQ(SDL_PeepEvents(&delivered, 1, SDL_GETEVENT, SDL_CONTROLLERBUTTONDOWN,
                             SDL_CONTROLLERBUTTONDOWN),
              1);
    EXPECT_EQ(delivered.type, SDL_CONTROLLERBUTTONDOWN);
    EXPECT_EQ(delivered.cbutton.button, button);
    std::optional<Key> key = keyOfEvent(delivered);
    ASSERT_TRUE(key.has_value());
    game_->keyPressed(*key);
  }
};

TEST_F(Controller, ThePadMovesTheFocusAndAPressesTheFocusedControl) {
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_NE(game_->focusedControl(), nullptr);
  EXPECT_EQ(game_->focusedControl()->path(), "GAME/FIRST_FRAME");
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(game_->focusedControl()->path(), "GAME/FIRST_FRAME");
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(game_->findOnScreen({"tryagain"})->visible);  // the start-over confirmation
}

TEST_F(Controller, BIsTheBackKey) {
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(game_->quitDialogShown());
}

TEST(Keyboard, TheKeysOfPlay) {
  struct Case {
    SDL_Keycode code;
    Uint16 mod;
    Key key;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, 0, Key::Back},    {SDLK_1, 0, Key::Answer1},
      {SDLK_KP_4, 0, Key::Answer4},   {SDLK_h, 0, Key::Hint},
      {SDLK_RETURN, 0, Key::Press},   {SDLK_SPACE, 0, Key::Press},
      {SDLK_TAB, 0, Key::FocusNext},  {SDLK_TAB, KMOD_LSHIFT, Key::FocusPrevious},
      {SDLK_DOWN, 0, Key::FocusNext}, {SDLK_UP, 0, Key::FocusPrevious},
      {SDLK_a, 0, Key::Other},
  };
  for (const Case& c : cases) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.code;
    event.key.keysym.mod = c.mod;
    EXPECT_EQ(keyOfEvent(event), c.key) << SDL_GetKeyName(c.code);
  }
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_RETURN;
  EXPECT_EQ(keyOfEvent(repeat), std::nullopt);  // a held key presses once
}

}  // namespace
}  // namespace zarvella
