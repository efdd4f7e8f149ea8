#include "core/game_root.hpp"

#include "core/deck.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

GameRoot::GameRoot(Platform& platform, GameContent content)
    : myArray(std::make_shared<NumberList>(freshDeck())),
      platform_(platform),
      content_(std::move(content)) {}

void GameRoot::start() {
  if (started_) return;
  started_ = true;
  confirmQuit_mc = buildTree(content_.layouts.quitDialog, this);
  screenTop_ = buildTree(content_.layouts.boot, this);
  platform_.display.screenEntered(screenName(ScreenId::Boot));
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

bool GameRoot::keyPressed(Key) {
  return false;
}

void GameRoot::activated() {}

void GameRoot::deactivated() {}

void GameRoot::runTickHandlers() {
  for (Handler handler : frameHandlers_.snapshot()) invoke(handler, PointerEvent{});
}

void GameRoot::invoke(Handler handler, const PointerEvent& event) {
  switch (handler) {
    case Handler::shufflearray:
      shufflearray(event);
      break;
    case Handler::randomNumEvent:
      randomNumEvent(event);
      break;
    default:
      break;
  }
}

}  // namespace zarvella
