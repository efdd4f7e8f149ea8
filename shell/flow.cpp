// Start-up and the passage from screen to screen, with each screen's entry action and wiring.

#include <functional>

#include "core/game_root.hpp"
#include "core/screen_builder.hpp"

namespace zarvella {

namespace {

constexpr double kContinueWaitMs = 7000;
// Counted from entry to the game screen. gotogame takes the guard off, and this step puts it back
// through activatedez.
constexpr double kGuardBackAfterGameEntryMs = 5000;

// Accepts null, as element() can return it, so callers can pass a whole list of names without
// checking each one.
void hide(Element* element) {
  if (element) element->visible = false;
}

void markAsButton(Element* element) {
  if (element) element->buttonMark = true;
}

}  // namespace

// The dialog tree is built here once and kept detached from use until showQuitDialog attaches it;
// its names can be resolved only after it is built.
void GameRoot::bootEntry() {
  backOpensQuitDialog = false;
  confirmQuit_mc = buildTree(content_.layouts.quitDialog, this);
  resolveNames(Tree::QuitDialog, confirmQuit_mc.get());
  PUBLISHER_ID = settings_.PUBLISHER_ID;
  // A density of 160 gives 1 and 320 gives 2, so at 320 the leaderboard banner needs a width of at
  // least 728 * 2 = 1456.
  adScaleFactor = platform_.system.dotsPerInch() / 160;
  startGamesService();
  wire(Wiring::App);
  platform_.ads.initialise(PUBLISHER_ID);
  platform_.system.setKeepAwake(true);
  // Taps stay off until titlescreenEntry turns them on. The router and the display are told
  // separately, so both calls must change together.
  pointer_.setInputEnabled(false);
  platform_.display.pointerInputChanged(false);
}

void GameRoot::titlescreenEntry() {
  resetState();
  game_buttons = {"gamebuttons"};
  wronganswer = {"aaawrong"};
  correctanswer = {"aaacorrect"};
  camera = {"shutter"};
  // Comes after resetState, which would otherwise undo what was loaded, and before
  // askForGamePictures, which reads the level and question from progress.
  loadProgress();
  removeTagged(Wiring::GAME, kTakenAtTitle);
  markAsButton(element(ElementName::play_btn));
  wire(Wiring::Titlescreen);
  pointer_.setInputEnabled(true);
  platform_.display.pointerInputChanged(true);
  hide(element(ElementName::light1));
  startWind();
  titlescreen_next = {"titlescreennext"};
  showStoreNotice();
  askForGamePictures();
}

// Walks the whole game layout and asks for its art while the title shows. Picture strips are left
// out here; askForCar requests just the one picture needed from them.
void GameRoot::askForGamePictures() {
  std::function<void(const LayoutNode&)> ask = [&](const LayoutNode& node) {
    if (!node.art.empty() && node.kind != ElementKind::PictureStrip) {
      platform_.display.picturesAhead(node.art, 1, node.pictures, true);
    }
    for (const LayoutNode& child : node.children) ask(child);
  };
  ask(content_.layouts.game);
  // randomGen counts from 0 and pictures from 1: a saved randomGen of 4 asks for picture 5, the
  // same one gotogame then shows. A new game asks for picture 1.
  askForCar(progress.gamelevel <= 0 ? 1
                                    : progress.randomGen + 1);  // the level the game screen resumes
}

void GameRoot::askForCar(int picture) {
  std::function<void(const LayoutNode&)> ask = [&](const LayoutNode& node) {
    // A strip too short for the picture is passed over: picture 5 asks nothing of a strip of 4.
    if (!node.art.empty() && node.kind == ElementKind::PictureStrip && picture <= node.pictures) {
      platform_.display.picturesAhead(node.art, picture, picture, false);
    }
    for (const LayoutNode& child : node.children) ask(child);
  };
  ask(content_.layouts.game);
}

void GameRoot::playgame(const PointerEvent&) {
  showAdPre();
  if (Element* shown = element(ElementName::light1)) {
    // The tweens are given shared ownership, not the bare pointer from element(), because the
    // screen changes right after they start.
    std::shared_ptr<Element> light = shown->shared_from_this();
    light->visible = true;
    platform_.tweens.start({light, TweenProperty::Opacity, 0.7, 0, 0.1});
    platform_.tweens.start({light, TweenProperty::Opacity, 0, 0, 0.2, 0.1, false});
  }
  enterScreen(ScreenId::PRELOADER);
  platform_.sound.stop(stop_wind);
}

void GameRoot::preloaderEntry() {
  markAsButton(element(ElementName::addsPre));
  wire(Wiring::PRELOADER);
}

// The preloader's own first picture: the continue button waits a full 7000 ms on every visit.
void GameRoot::preloaderBuilt(Element& preloader) {
  hide(preloader.findPath(elementNameRow(ElementName::closeAd).path));
  // The step carries this preloader along, so arataCloseAd searches that tree and not whichever
  // screen is current when the wait ends.
  startStep(kContinueWaitMs, &GameRoot::arataCloseAd, preloader.shared_from_this());
}

// After the preloader has been left, the continue button shows on the discarded preloader alone.
void GameRoot::arataCloseAd(const Visit& preloader) {
  if (Element* loading = preloader.find(ElementName::loading_text)) {
    loading->stop();
    loading->visible = false;
  }
  if (Element* closeAd = preloader.find(ElementName::closeAd)) closeAd->visible = true;
}

// The loading text is stopped while the preloader is still the current screen; the strips and
// counters are looked up only after GAME is entered. From here the back key opens the quit dialog
// instead of returning to the title.
void GameRoot::gotogame(const PointerEvent&) {
  if (Element* loading = element(ElementName::loading_text)) loading->stop();
  backOpensQuitDialog = true;
  disarmGuard();
  showAdInterfaces();
  enterScreen(ScreenId::GAME);
  // A new game has nothing to restore; at level 0 gameEntry shows the intro question instead.
  if (progress.gamelevel <= 0) return;
  for (Element* strip : {element(ElementName::poze), element(ElementName::greatJob_poze)}) {
    if (strip) strip->showPicture(progress.randomGen + 1);
  }
  if (Element* counter = element(ElementName::game_level)) counter->writeNumber(progress.gamelevel);
  for (Element* total : {element(ElementName::realscore), element(ElementName::realscore_greatJob),
                         element(ElementName::scor_level)}) {
    if (total) total->writeNumber(progress.REALscore);
  }
  // Takes the index from 0, without the + 1 used for pictures: randomGen 7 goes with picture 8.
  applyQuestion(progress.randomGen);
}

void GameRoot::gameEntry() {
  startStep(kGuardBackAfterGameEntryMs, &GameRoot::activatedez);
  for (Element* panel : {element(ElementName::greatJob), element(ElementName::review),
                         element(ElementName::tryagain), element(ElementName::tryagainend),
                         element(ElementName::correct), element(ElementName::wrong),
                         element(ElementName::TUTORIAL)}) {
    hide(panel);
  }
  // Must follow the loop above, which hides the tutorial along with the other panels.
  if (progress.gamelevel == 0) {
    if (Element* tutorial = element(ElementName::TUTORIAL)) tutorial->visible = true;
  }
  hide(element(ElementName::next_photo));
  greatjobSound = {"great"};
  fiveSound = {"fivestars"};
  oneSound = {"onestar"};
  markAsButton(element(ElementName::close_tutorial1));
  for (Element* sticker : stickers()) markAsButton(sticker);
  for (Element* button :
       {element(ElementName::variante), element(ElementName::hint_info),
        element(ElementName::next_photo), element(ElementName::vorlane),
        element(ElementName::tweeter_button), element(ElementName::facebook_button),
        element(ElementName::google_button), element(ElementName::moregames),
        element(ElementName::likepage)}) {
    markAsButton(button);
  }
  wire(Wiring::GAME);
  for (Element* label : {element(ElementName::varianta1), element(ElementName::varianta2),
                         element(ElementName::varianta3), element(ElementName::varianta4)}) {
    // With pointer input off, a label is never offered as a control by key play, even if it has a
    // click handler.
    if (label) label->pointerInput = false;
  }
  buildAnswerLayouts();
  if (progress.gamelevel == 0) showIntroQuestion();
}

void GameRoot::click_close_tutorial1(const PointerEvent&) {
  hide(element(ElementName::TUTORIAL));
}

// Uses the target, which may be null, and shows picture 2; hoverOut goes to picture 1 whatever was
// shown before.
void GameRoot::hoverOver(const PointerEvent& event) {
  if (event.target) event.target->showPicture(2);
}

void GameRoot::hoverOut(const PointerEvent& event) {
  if (event.target) event.target->showPicture(1);
}

}  // namespace zarvella
