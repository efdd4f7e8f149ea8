// The back key, the quit dialog and the rule that quits the app soon after it goes to the
// background while the guard is armed.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kQuitAfterBackgroundMs = 1500;

}  // namespace

void GameRoot::handleKeyDown(Key key, bool& suppressDefault) {
  suppressDefault = true;
  if (key != Key::Back) return;
  if (backNumber == 1) {
    showAdBackbutton();
    keyHandlers_.remove(Handler::handleKeyDown);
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
  if (Element* yes = element(ElementName::yesBtn_mc)) {
    yes->handlers(PointerEventType::Click).add(Handler::yesTapped);
  }
  if (Element* no = element(ElementName::noBtn_mc)) {
    no->handlers(PointerEventType::Click).add(Handler::noTapped);
  }
}

void GameRoot::yesTapped(const PointerEvent&) {
  platform_.system.setKeepAwake(false);
  platform_.system.quit();
}

void GameRoot::noTapped(const PointerEvent&) {
  destroyAd();
  keyHandlers_.add(Handler::handleKeyDown);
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
  deactivateHandlers_.add(Handler::deactivare);
}

void GameRoot::disarmGuard() {
  deactivateHandlers_.remove(Handler::deactivare);
}

}  // namespace zarvella
