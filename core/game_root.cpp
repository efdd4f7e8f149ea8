#include "core/game_root.hpp"

#include "core/deck.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

GameRoot::GameRoot(Platform& platform, GameContent content, ServiceSettings settings)
    : myArray(std::make_shared<NumberList>(freshDeck())),
      platform_(platform),
      content_(std::move(content)),
      settings_(std::move(settings)) {}

void GameRoot::start() {
  if (started_) return;
  started_ = true;
  screenTop_ = buildTree(content_.layouts.boot, this);
  platform_.display.screenEntered(screenName(ScreenId::Boot));
  bootEntry();
}

std::vector<std::shared_ptr<Element>> GameRoot::stageRoots() const {
  std::vector<std::shared_ptr<Element>> roots;
  if (screenTop_) roots.push_back(screenTop_);
  if (quitDialogShown_) roots.push_back(confirmQuit_mc);
  return roots;
}

Element* GameRoot::element(std::initializer_list<std::string_view> path) const {
  Element* found = screenTop_.get();
  for (std::string_view name : path) {
    if (!found) return nullptr;
    found = found->find(name);
  }
  return found;
}

void GameRoot::pointerMoved(double x, double y) {
  pointer_.moveTo(stageRoots(), x, y, *this);
}

void GameRoot::tapped(double x, double y) {
  pointer_.tap(stageRoots(), x, y, *this);
}

bool GameRoot::keyPressed(Key key) {
  bool suppressed = false;
  for (Handler handler : keyHandlers_.snapshot()) {
    if (handler == Handler::handleKeyDown) handleKeyDown(key, suppressed);
  }
  return suppressed;
}

void GameRoot::activated() {
  for (Handler handler : activateHandlers_.snapshot()) {
    if (handler == Handler::activare) activare();
  }
}

void GameRoot::deactivated() {
  for (Handler handler : deactivateHandlers_.snapshot()) {
    if (handler == Handler::deactivare) deactivare();
  }
}

Handler adEventHandler(AdEvent event) {
  switch (event) {
    case AdEvent::FailedToReceive:
      return Handler::onFailedReceiveAd;
    case AdEvent::Received:
      return Handler::onReceiveAd;
    case AdEvent::ScreenPresented:
      return Handler::onScreenPresented;
    case AdEvent::ScreenDismissed:
      return Handler::onScreenDismissed;
    case AdEvent::LeftApplication:
      return Handler::onLeaveApplication;
  }
  return Handler::onReceiveAd;
}

void GameRoot::adEventArrived(AdEvent event) {
  Handler handler = adEventHandler(event);
  if (!adEventHandlers_.contains(handler)) return;
  // Only a failure needs anything of the game: a line in the debug log, and no new request.
  if (handler == Handler::onFailedReceiveAd) log("error");
}

void GameRoot::runTickHandlers() {
  for (Handler handler : frameHandlers_.snapshot()) invoke(handler, PointerEvent{});
}

void GameRoot::invoke(Handler handler, const PointerEvent& event) {
  switch (handler) {
    case Handler::over_close_tutorial1:
    case Handler::mouse_over_variante:
    case Handler::in_idea_hint:
    case Handler::OVER_go_to_first_frame:
    case Handler::nextF_over:
    case Handler::pehighscore:
    case Handler::over_tweeter:
    case Handler::over_facebook:
    case Handler::over_google:
    case Handler::over_gameclickbutton:
    case Handler::gotogame_over:
      return hoverOver(event);
    case Handler::out_close_tutorial1:
    case Handler::mouse_out_variante:
    case Handler::out_idea_hint:
    case Handler::OUT_go_to_first_frame:
    case Handler::nextF_out:
    case Handler::outhighscore:
    case Handler::out_tweeter:
    case Handler::out_facebook:
    case Handler::out_google:
    case Handler::out_gameclickbutton:
    case Handler::gotogame_out:
      return hoverOut(event);
    case Handler::click_close_tutorial1:
      return click_close_tutorial1(event);
    case Handler::gameclickbutton:
      return gameclickbutton(event);
    case Handler::dispare:
      return dispare(event);
    case Handler::variante:
      return variante(event);
    case Handler::gamecorrectbutton:
      return gamecorrectbutton(event);
    case Handler::shufflearray:
      return shufflearray(event);
    case Handler::randomNumEvent:
      return randomNumEvent(event);
    case Handler::variante_gresiteunu:
      return variante_gresiteunu(event);
    case Handler::variante_gresitedoi:
      return variante_gresitedoi(event);
    case Handler::variante_gresitetrei:
      return variante_gresitetrei(event);
    case Handler::gamewrongbutton:
      return gamewrongbutton(event);
    case Handler::arata_hintul:
      return arata_hintul(event);
    case Handler::go_to_first_frame:
      return go_to_first_frame(event);
    case Handler::camera_shutter:
      return camera_shutter(event);
    case Handler::tryyes:
      return tryyes(event);
    case Handler::tryno:
      return tryno(event);
    case Handler::yesTapped:
      return yesTapped(event);
    case Handler::noTapped:
      return noTapped();
    case Handler::facebook:
    case Handler::tweeter:
    case Handler::google:
      return share(event, handler);
    case Handler::nextF:
      return nextF(event);
    case Handler::ratelater:
      return ratelater(event);
    case Handler::ratenow:
      return ratenow(event);
    case Handler::gotoLeaderboards:
      return gotoLeaderboards(event);
    case Handler::star:
      return star(event);
    case Handler::gotoflag:
    case Handler::gotoflagPre:
    case Handler::gomoregames:
      return openDeveloperPage(event);
    case Handler::likefbpage:
      return likefbpage(event);
    case Handler::playgame:
      return playgame(event);
    case Handler::titlescreen_next_sound:
      return titlescreen_next_sound(event);
    case Handler::gotogame:
      return gotogame(event);
    case Handler::playSound:
      return playSound(event);
    case Handler::handleKeyDown:
    case Handler::activare:
    case Handler::deactivare:
    case Handler::onFailedReceiveAd:
    case Handler::onReceiveAd:
    case Handler::onScreenPresented:
    case Handler::onScreenDismissed:
    case Handler::onLeaveApplication:
      return;  // the app's and the ad client's events, not the pointer's
  }
}

}  // namespace zarvella
