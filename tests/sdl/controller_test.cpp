// A game controller's buttons, fed to SDL as synthetic events, reach the game as its keys: the
// pad moves the focus, A presses the focused control, B is the back key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../unit/game_fixture.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/sdl_platform.hpp"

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
    game_->backOpensQuitDialog = true;  // as the continue button leaves it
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
  auto focus = [&] {
    Element* focused = game_->keyPlay().focusedControl();
    return focused ? focused->path() : std::string("none");
  };
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press lands on the tutorial's got-it
  EXPECT_EQ(focus(), "GAME/TUTORIAL/tut1/close_tutorial1");
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(game_->findOnScreen({"TUTORIAL"})->visible);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // then on the first answer
  EXPECT_EQ(focus(), "GAME/variante/varianta_gresita1");
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focus(), "GAME/variante/varianta_gresita2");
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus(), "GAME/variante/varianta_corecta");
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(focus(), "GAME/variante/varianta_gresita1");
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game_->level.totalScore, -100);  // a wrong name, pressed
}

TEST_F(Controller, BIsTheBackKey) {
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(game_->quitDialogShown());
}

// A stand-in for the game that notes what the desktop platform hands it.
class NotingClient final : public FrameClient, public StageView {
 public:
  void start() override {}
  const StageView& stage() const override { return *this; }
  StageSize stageSize() const override { return {600, 1120}; }
  void forEachShown(const std::function<void(const DrawnElement&)>&) const override {}
  void pointerMoved(double, double) override {}
  void tapped(double, double) override {}
  bool keyPressed(Key key) override {
    keys.push_back(key);
    return key != Key::Back;  // the back key is left to the platform's default
  }
  void activated() override {}
  void deactivated() override { ++backgrounds; }
  void adEventArrived(AdEvent) override {}
  void advanceClips() override {}
  void runTickHandlers() override {}

  std::vector<Key> keys;
  int backgrounds = 0;
};

// The desktop platform itself, on SDL's dummy display: controller buttons pushed into SDL's
// queue reach the game as its keys through the real event loop, and B, which the game leaves
// to the platform, sends the app to the background as a phone's back key does.
TEST(DesktopPlatform, ControllerButtonsReachTheGameThroughTheEventLoop) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::TempFolder data;
  SdlOptions options;
  options.contentFolder = ZARVELLA_CONTENT_DIR;
  options.assetsFolder = data.path();
  options.dataFolder = data.path();
  SdlPlatform desktop(options);
  ASSERT_TRUE(desktop.ready()) << desktop.failure();
  for (Uint8 button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,
                       SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_B}) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    event.cbutton.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  NotingClient client;
  desktop.run(client);
  EXPECT_EQ(client.keys, (std::vector<Key>{Key::FocusDown, Key::Press, Key::FocusUp, Key::Back}));
  EXPECT_EQ(client.backgrounds, 1);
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
      {SDLK_DOWN, 0, Key::FocusDown}, {SDLK_UP, 0, Key::FocusUp},
      {SDLK_LEFT, 0, Key::FocusLeft}, {SDLK_RIGHT, 0, Key::FocusRight},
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
