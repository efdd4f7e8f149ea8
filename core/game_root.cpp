/*
 * Stands between the platform and the game's rules: it starts the boot screen once, keeps pointers
 * to the named elements, and passes pointer, key, app, advert and tick events on. Those pointers
 * own nothing, so resolveNames must run whenever a tree is built or left. Key, app and tick
 * handlers run from a snapshot of their list.
 */
#include "core/game_root.hpp"

#include "core/deck.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

// keyPlay_ takes the focus layout from content_, not from the parameter already moved from. This
// works because content_ is declared earlier in the class and so is built first.
GameRoot::GameRoot(Platform& platform, GameContent content, ServiceSettings settings)
    : platform_(platform),
      content_(std::move(content)),
      settings_(std::move(settings)),
      keyPlay_(*this, content_.layouts.focus) {
  progress.myArray = std::make_shared<NumberList>(freshDeck());
}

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

Element* GameRoot::findOnScreen(std::initializer_list<std::string_view> path) const {
  Element* found = screenTop_.get();
  for (std::string_view name : path) {
    if (!found) return nullptr;
    found = found->find(name);
  }
  return found;
}

std::span<Element* const> GameRoot::stickers() const {
  // stickers_ has a fixed size, so the group's pointer is what tells whether the game screen
  // shows.
  if (!element(ElementName::stichere)) return {};
  return stickers_;
}

// A null top forgets the tree's elements; the rows of other trees are left alone.
void GameRoot::resolveNames(Tree tree, Element* top) {
  for (const ElementNameRow& row : kElementNames) {
    if (row.tree == tree)
      named_[static_cast<size_t>(row.name)] = top ? top->findPath(row.path) : nullptr;
  }
  if (tree != Tree::GAME) return;
  Element* stichere = element(ElementName::stichere);
  for (int n = 1; n <= kStickerCount; ++n) {
    // Sticker 1 goes to index 0 and sticker 40 to index 39.
    stickers_[size_t(n - 1)] = stichere ? stichere->find(stickerName(n)) : nullptr;
  }
}

void GameRoot::pointerMoved(double x, double y) {
  pointer_.moveTo(stageRoots(), x, y, *this);
}

void GameRoot::tapped(double x, double y) {
  keyPlay_.pointerTookOver();
  pointer_.tap(stageRoots(), x, y, *this);
}

bool GameRoot::keyPressed(Key key) {
  // One press is shared by all the key handlers, so a suppressDefault set by one is seen by the
  // next and returned to the platform.
  KeyPress press{key};
  for (Handler handler : keyHandlers_.snapshot()) invokeOnKey(handler, press);
  keyPlay_.playKey(key);
  return press.suppressDefault;
}

void GameRoot::activated() {
  for (Handler handler : activateHandlers_.snapshot()) invokeOnApp(handler);
}

void GameRoot::deactivated() {
  for (Handler handler : deactivateHandlers_.snapshot()) invokeOnApp(handler);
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
  // An event whose handler is not registered is dropped.
  if (adEventHandlers_.contains(handler)) invokeOnApp(handler);
}

// Only a failure needs anything of the game: a line in the debug log, and no new request.
void GameRoot::onFailedReceiveAd() {
  log("error");
}

void GameRoot::adEventNoted() {}

void GameRoot::runTickHandlers() {
  // The empty event has a null target and currentTarget, so a tick handler must not use them.
  for (Handler handler : frameHandlers_.snapshot()) invoke(handler, PointerEvent{});
}

}  // namespace zarvella
