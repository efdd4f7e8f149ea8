// The next level, the end of the game and the restart.

#include <cmath>

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr int kInterstitialEvery = 8;
constexpr int kRatingEvery = 14;
constexpr double kLastLevel = 200;

// A remainder of 0 counts, so level 16 passes for step 8 and level 17, with remainder 1, does not.
// Level 0 passes for every step.
bool multipleOf(double level, int step) {
  return std::fmod(level, step) == 0;
}

}  // namespace

// The question to show must already stand in progress.randomGen: nothing here draws one, and both
// the texts and the picture strips are chosen by it. Each element is looked up and skipped when
// absent, so one missing from the layout does not stop the rest.
void GameRoot::nextF(const PointerEvent&) {
  if (multipleOf(progress.gamelevel, kInterstitialEvery)) {
    disarmGuard();
    log("am intrat in interstitial_2");
    preloadInterstitialAd();
  }
  registerTagged(Wiring::GAME, kAnswer);
  applyQuestion(progress.randomGen);
  Element* completed = element(ElementName::gamelevel_GreatJob);
  if (completed && completed->readNumber() == kLastLevel) {
    // The total is copied before REALscore is cleared below; the other way round, the final score
    // would be 0.
    progress.final_score = progress.REALscore;
    if (Element* end = element(ElementName::tryagainend)) end->visible = true;
    progress.REALscore = 0;  // not shown and not saved: the store keeps the final total
    save(StoreKey::FinalScore);
  }
  slideHintBoardHome();
  if (Element* shown = element(ElementName::realscore); shown && !std::isnan(shown->readNumber())) {
    if (Element* gauge = element(ElementName::stars_highscore)) {
      // Rounds to the nearest thousand, with pictures counted from 1: a score of 400 gives picture
      // 1, and 2600 gives 3 and so picture 4.
      gauge->showPicture(static_cast<int>(std::floor(shown->readNumber() / 1000 + 0.5)) + 1);
    }
  }
  if (Element* next = element(ElementName::next_photo)) next->visible = false;
  for (Element* strip : {element(ElementName::poze), element(ElementName::greatJob_poze)}) {
    if (strip) strip->showPicture(progress.randomGen + 1);
  }
  if (Element* panel = element(ElementName::greatJob)) panel->visible = false;
  if (Element* stars = element(ElementName::stars)) stars->showPicture(1);
  startLevel();
  // Both budget fields are written after startLevel has run, so they show the values it leaves in
  // level.
  if (Element* adjustments = element(ElementName::text1))
    adjustments->writeNumber(level.totalScore);
  if (Element* budget = element(ElementName::text2)) budget->writeNumber(level.score_stickere);
  if (multipleOf(progress.gamelevel, kRatingEvery) && progress.rategamenow == 1) {
    if (Element* review = element(ElementName::review)) review->visible = true;
  }
  rearmHint();
  rearmStickers();
}

void GameRoot::go_to_first_frame(const PointerEvent&) {
  if (Element* confirmation = element(ElementName::tryagain)) confirmation->visible = true;
}

void GameRoot::tryno(const PointerEvent&) {
  if (Element* confirmation = element(ElementName::tryagain)) confirmation->visible = false;
}

// The handlers of the game screen go first, while current_ still tells which screen is up;
// enterScreen changes it. Score and level are reset only after the title screen's entry action has
// run.
void GameRoot::tryyes(const PointerEvent&) {
  removeTagged(Wiring::Titlescreen, kBackKey);
  if (current_ == ScreenId::GAME) removeTagged(Wiring::GAME, kTakenAtRestart);
  backOpensQuitDialog = false;
  enterScreen(ScreenId::Titlescreen);
  progress.REALscore = 0;
  progress.gamelevel = 1;
  platform_.sound.stopAll();
  // Started after stopAll, which would otherwise silence it too.
  stop_wind = platform_.sound.play(wind.asset, 0);
  freshDeckDraw();
  showAdInterfaces2();
}

}  // namespace zarvella
