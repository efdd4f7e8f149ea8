/*
 * Switches between screens and runs the one on the stage. enterScreen detaches the old tree,
 * builds the new one, binds its names and then runs its entry action. Every switch raises visits_,
 * which lets a delayed step tell whether its screen is still up. Drawing and clip movement walk
 * the stage's trees from parent to child, and a clip's action can lead back into enterScreen.
 */
#include "core/game_root.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

namespace {

void advanceTree(Element& element) {
  element.advance();
  for (const auto& child : element.children()) advanceTree(*child);
}

// Places add up and alphas multiply on the way down: a child at x 10 with alpha 0.5, in a parent
// at x 100 with alpha 0.5, is drawn at 110 with 0.25. A parent is drawn before its children, so
// they lie on top of it.
void showTree(const Element& element, double x, double y, double alpha,
              const std::function<void(const DrawnElement&)>& draw) {
  if (!element.visible) return;
  x += element.x;
  y += element.y;
  alpha *= element.alpha;
  bool isText = element.kind() == ElementKind::TextField;
  if (isText || element.drawsSomething()) {
    draw({&element, x, y, element.width, element.height, alpha, isText, element.art,
          element.picture(), element.text(), &element.style});
  }
  for (const auto& child : element.children()) showTree(*child, x, y, alpha, draw);
}

}  // namespace

std::string_view screenName(ScreenId screen) {
  switch (screen) {
    case ScreenId::Boot:
      return "boot";
    case ScreenId::Titlescreen:
      return "Titlescreen";
    case ScreenId::PRELOADER:
      return "PRELOADER";
    case ScreenId::GAME:
      return "GAME";
  }
  return "";
}

namespace {

// Boot would come out as GAME, so a caller must rule it out first, as enterScreen does.
Tree treeOf(ScreenId screen) {
  return screen == ScreenId::Titlescreen ? Tree::Titlescreen
         : screen == ScreenId::PRELOADER ? Tree::PRELOADER
                                         : Tree::GAME;
}

}  // namespace

void GameRoot::enterScreen(ScreenId screen) {
  if (screen == current_) return;
  keyPlay_.forgetFocus();
  if (screenTop_) screenTop_->setAttached(false);
  // Unbound for all three trees before the old screen is replaced, so that no name keeps pointing
  // into it.
  for (Tree tree : {Tree::Titlescreen, Tree::PRELOADER, Tree::GAME}) resolveNames(tree, nullptr);
  current_ = screen;
  ++visits_;
  const ScreenLayouts& layouts = content_.layouts;
  const LayoutNode* layout = screen == ScreenId::Titlescreen ? &layouts.title
                             : screen == ScreenId::PRELOADER ? &layouts.preloader
                             : screen == ScreenId::GAME      ? &layouts.game
                                                             : &layouts.boot;
  platform_.display.screenEntered(screenName(screen));
  // Actions on picture 1 run inside this call, while screenTop_ still holds the old tree and no
  // names are bound. They have to work from the clip they are handed.
  screenTop_ = buildTree(*layout, this);
  if (screen != ScreenId::Boot) resolveNames(treeOf(screen), screenTop_.get());
  runEntryAction(screen);
}

// The visit does not keep its tree alive: once the tree is gone this gives nullptr, and a found
// element lasts only as long as its tree.
Element* Visit::find(ElementName name) const {
  std::shared_ptr<Element> tree = top.lock();
  return tree ? tree->findPath(elementNameRow(name).path) : nullptr;
}

// A step started while a screen is being built must pass its own tree, because screenTop_ is not
// yet the new one.
void GameRoot::startStep(double delayMs, VisitStep step, std::shared_ptr<Element> tree) {
  Visit visit{visits_, tree ? std::move(tree) : screenTop_, true};
  platform_.timers.start(delayMs, [this, visit, step]() mutable {
    // The step runs even after a switch and has to look at stillShown itself: started in visit 3
    // and fired in visit 5, it gets false.
    visit.stillShown = visit.number == visits_;
    (this->*step)(visit);
  });
}

void GameRoot::runEntryAction(ScreenId screen) {
  switch (screen) {
    case ScreenId::Titlescreen:
      return titlescreenEntry();
    case ScreenId::PRELOADER:
      return preloaderEntry();
    case ScreenId::GAME:
      return gameEntry();
    case ScreenId::Boot:
      return;
  }
}

void GameRoot::forEachShown(const std::function<void(const DrawnElement&)>& draw) const {
  for (const auto& root : stageRoots()) showTree(*root, 0, 0, 1, draw);
  keyPlay_.drawFocusRing(draw);
}

StageSize GameRoot::stageSize() const {
  // Before the first screen is built, the boot screen's as it is laid out.
  if (!screenTop_ || screenTop_->width <= 0 || screenTop_->height <= 0) {
    return {content_.layouts.boot.width, content_.layouts.boot.height};
  }
  return {screenTop_->width, screenTop_->height};
}

void GameRoot::advanceClips() {
  // Clips of a discarded screen are not shown, so only what stands on the stage advances.
  for (const auto& root : stageRoots()) advanceTree(*root);
}

void GameRoot::onClipAction(Element& clip, ClipAction action) {
  // A switch can come in the middle of a walk over the clips; actions from the detached screen end
  // here and cannot start another switch.
  if (!clip.attached()) return;
  switch (action) {
    case ClipAction::SplashDone:
      clip.stop();
      log("Aici");
      return enterScreen(ScreenId::Titlescreen);
    case ClipAction::PreloaderBuilt:
      return preloaderBuilt(clip);
    case ClipAction::MusicSetUp:
      return setUpMusic(clip);
    case ClipAction::Stop:
    case ClipAction::StopAndHide:
      return;  // the clip's own
  }
}

}  // namespace zarvella
