// The back key, the quit dialog and the rule that quits the app soon after it goes to the
// background while the guard is armed.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kQuitAfterBackgroundMs = 1500;

}  // namespace

void GameRoot::handleKeyDown(KeyPress& press) {
  press.suppressDefault = true;
  if (press.key != Key::Back) return;
  if (backOpensQuitDialog) {
    showAdBackbutton();
    removeTagged(Wiring::Titlescreen, kBackKey);
    if (!quitDialogShown_) {
      showQuitDialog();
    } else {
      noTapped(PointerEvent{});  // the dialog stayed up through a restart and a new game screen
    }
    return;
  }
  destroyAd();
  enterScreen(ScreenId::Titlescreen);
  showAdInterfaces2();
}

void GameRoot::showQuitDialog() {
  quitDialogShown_ = true;
  confirmQuit_mc->setAttached(true);
  wire(Wiring::QuitDialog);
}

void GameRoot::yesTapped(const PointerEvent&) {
  platform_.system.setKeepAwake(false);
  platform_.system.quit();
}

void GameRoot::noTapped(const PointerEvent&) {
  destroyAd();
  registerTagged(Wiring::Titlescreen, kBackKey);
  showAdInterfaces();
  quitDialogShown_ = false;
}

void GameRoot::deactivare() {
  destroyAd();
  platform_.system.setKeepAwake(false);
  platform_.timers.start(kQuitAfterBackgroundMs, [this] { platform_.system.quit(); });
}

void GameRoot::activare() {
  armGuard();
}

// The guard comes back whether or not the game screen still shows: it is the app's, not the
// screen's.
void GameRoot::activatedez(const Visit&) {
  armGuard();
}

void GameRoot::armGuard() {
  registerTagged(Wiring::App, kGuard);
}

void GameRoot::disarmGuard() {
  removeTagged(Wiring::App, kGuard);
}

}  // namespace zarvella
