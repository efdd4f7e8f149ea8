// Start-up and the passage from screen to screen, with each screen's entry action and wiring.

#include "core/game_root.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

namespace {

constexpr double kContinueWaitMs = 7000;
constexpr double kGuardBackAfterGameEntryMs = 5000;

void on(Element* element, PointerEventType type, std::initializer_list<Handler> handlers) {
  if (!element) return;
  for (Handler handler : handlers) element->handlers(type).add(handler);
}

void hide(Element* element) {
  if (element) element->visible = false;
}

void markAsButton(Element* element) {
  if (element) element->buttonMark = true;
}

}  // namespace

void GameRoot::bootEntry() {
  backNumber = 0;
  confirmQuit_mc = buildTree(content_.layouts.quitDialog, this);
  PUBLISHER_ID = settings_.PUBLISHER_ID;
  adScaleFactor = platform_.system.dotsPerInch() / 160;
  startGamesService();
  armGuard();
  activateHandlers_.add(Handler::activare);
  platform_.ads.initialise(PUBLISHER_ID);
  for (Handler handler :
       {Handler::onFailedReceiveAd, Handler::onReceiveAd, Handler::onScreenPresented,
        Handler::onScreenDismissed, Handler::onLeaveApplication}) {
    adEventHandlers_.add(handler);
  }
  platform_.system.setKeepAwake(true);
  pointer_.setInputEnabled(false);
  platform_.display.pointerInputChanged(false);
}

void GameRoot::titlescreenEntry() {
  keyHandlers_.add(Handler::handleKeyDown);
  resetState();
  game_buttons = {"gamebuttons"};
  wronganswer = {"aaawrong"};
  correctanswer = {"aaacorrect"};
  camera = {"shutter"};
  loadProgress();
  frameHandlers_.remove(Handler::star);
  Element* play = element({"play_btn"});
  markAsButton(play);
  on(play, PointerEventType::Click, {Handler::playgame});
  pointer_.setInputEnabled(true);
  platform_.display.pointerInputChanged(true);
  hide(element({"light1"}));
  startWind();
  titlescreen_next = {"titlescreennext"};
  on(play, PointerEventType::Click, {Handler::titlescreen_next_sound});
}

void GameRoot::playgame(const PointerEvent&) {
  showAdPre();
  if (std::shared_ptr<Element> light = Titlescreen ? Titlescreen->findShared("light1") : nullptr) {
    light->visible = true;
    platform_.tweens.start({light, TweenProperty::Opacity, 0.7, 0, 0.1});
    platform_.tweens.start({light, TweenProperty::Opacity, 0, 0, 0.2, 0.1, false});
  }
  enterScreen(ScreenId::PRELOADER);
  platform_.sound.stop(stop_wind);
}

void GameRoot::preloaderEntry() {
  Element* closeAd = element({"closeAd"});
  on(closeAd, PointerEventType::Click, {Handler::gotogame, Handler::gameclickbutton});
  on(closeAd, PointerEventType::Out, {Handler::gotogame_out});
  on(closeAd, PointerEventType::Over, {Handler::gotogame_over});
  Element* addsPre = element({"addsPre"});
  markAsButton(addsPre);
  on(addsPre, PointerEventType::Click, {Handler::gotoflagPre, Handler::gameclickbutton});
}

// The preloader's own first picture: the continue button waits a full 7000 ms on every visit.
void GameRoot::preloaderBuilt(Element& preloader) {
  hide(preloader.find("closeAd"));
  std::shared_ptr<Element> visit = preloader.shared_from_this();
  platform_.timers.start(kContinueWaitMs, [this, visit] { arataCloseAd(visit); });
}

void GameRoot::arataCloseAd(const std::shared_ptr<Element>& preloader) {
  if (Element* loading = preloader->find("loading_text")) {
    loading->stop();
    loading->visible = false;
  }
  if (Element* closeAd = preloader->find("closeAd")) closeAd->visible = true;
}

void GameRoot::gotogame(const PointerEvent&) {
  if (Element* loading = element({"loading_text"})) loading->stop();
  backNumber = 1;
  disarmGuard();
  showAdInterfaces();
  enterScreen(ScreenId::GAME);
  if (gamelevel <= 0) return;
  for (Element* strip : {element({"poze"}), element({"greatJob", "poze"})}) {
    if (strip) strip->showPicture(randomGen + 1);
  }
  if (Element* counter = element({"game_level"})) counter->writeNumber(gamelevel);
  for (Element* total : {element({"realscore"}), element({"greatJob", "realscore_greatJob"}),
                         element({"scor_level"})}) {
    if (total) total->writeNumber(REALscore);
  }
  applyQuestion(randomGen);
}

void GameRoot::gameEntry() {
  platform_.timers.start(kGuardBackAfterGameEntryMs, [this] { activatedez(); });
  for (Element* panel :
       {element({"greatJob"}), element({"review"}), element({"tryagain"}), element({"tryagainend"}),
        element({"answers", "correct"}), element({"answers", "wrong"}), element({"TUTORIAL"})}) {
    hide(panel);
  }
  if (gamelevel == 0) {
    if (Element* tutorial = element({"TUTORIAL"})) tutorial->visible = true;
  }
  hide(element({"greatJob", "next_photo"}));
  greatjobSound = {"great"};
  fiveSound = {"fivestars"};
  oneSound = {"onestar"};
  markAsButton(element({"TUTORIAL", "tut1", "close_tutorial1"}));
  for (int n = 1; n <= 40; ++n) markAsButton(element({"stichere", "sticker" + std::to_string(n)}));
  for (Element* button :
       {element({"variante"}), element({"extra", "hint_info"}), element({"greatJob", "next_photo"}),
        element({"adds", "vorlane"}), element({"extra", "tweeter_button"}),
        element({"extra", "facebook_button"}), element({"extra", "google_button"}),
        element({"moregames"}), element({"review", "likepage"})}) {
    markAsButton(button);
  }
  wireGame();
  for (Element* label : {element({"variante", "varianta_gresita1", "varianta1"}),
                         element({"variante", "varianta_gresita2", "varianta2"}),
                         element({"variante", "varianta_gresita3", "varianta3"}),
                         element({"variante", "varianta_corecta", "varianta4"})}) {
    if (label) label->pointerInput = false;
  }
  buildFunctions();
  if (gamelevel == 0) showIntroQuestion();
}

void GameRoot::click_close_tutorial1(const PointerEvent&) {
  hide(element({"TUTORIAL"}));
}

void GameRoot::hoverOver(const PointerEvent& event) {
  if (event.target) event.target->showPicture(2);
}

void GameRoot::hoverOut(const PointerEvent& event) {
  if (event.target) event.target->showPicture(1);
}

}  // namespace zarvella
