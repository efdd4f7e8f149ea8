// Answering a question and the timed steps of the level result.

#include <cmath>

#include "core/game_root.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

constexpr double kResultPanelMs = 650;
constexpr double kLevelCounterMs = 1000;
constexpr double kNextButtonAfterPanelMs = 3500;
constexpr double kResultSoundAfterPanelMs = 1000;

void showMark(Element* mark) {
  if (!mark) return;
  mark->visible = true;
  mark->playFrom(1);
}

}  // namespace

void GameRoot::wrongAnswer(double& flag) {
  ghiciteConsecutiv = 0;
  if (Element* streak = element(ElementName::ghiciteconsecutive))
    streak->writeNumber(ghiciteConsecutiv);
  if (flag == 1) {
    level.totalScore -= score_variante_gresite;
    if (Element* adjustments = element(ElementName::text1))
      adjustments->writeNumber(level.totalScore);
    flag = 2;
  }
  showMark(element(ElementName::wrong));
}

void GameRoot::variante_gresiteunu(const PointerEvent&) {
  wrongAnswer(level.varianta_gresita_apasata1);
}
void GameRoot::variante_gresitedoi(const PointerEvent&) {
  wrongAnswer(level.varianta_gresita_apasata2);
}
void GameRoot::variante_gresitetrei(const PointerEvent&) {
  wrongAnswer(level.varianta_gresita_apasata3);
}

void GameRoot::variante(const PointerEvent&) {
  removeTagged(kAnswer);
  // The answer's saves (the deck and the pending question now, the score and the level on their
  // timers) reach the device together at the level step, so that a kill in between never leaves
  // the next question at the old level with the answered one used up and its points lost.
  if (cookie) cookie->holdSaves();
  uint64_t visit = gameVisit_;
  platform_.timers.start(kLevelCounterMs, [this, visit] { delay_Gamelevel(visit); });
  ghiciteConsecutiv += 1;
  if (Element* streak = element(ElementName::ghiciteconsecutive))
    streak->writeNumber(ghiciteConsecutiv);
  submitStreak();
  showMark(element(ElementName::correct));
  platform_.timers.start(kResultPanelMs, [this, visit] { delaycorrect(visit); });
}

// A step of a visit that a restart has ended would add the old level's score to the new game
// and raise its level: it changes nothing.
void GameRoot::delaycorrect(uint64_t visit) {
  if (!visitShowing(visit)) return;
  if (Element* stars = element(ElementName::stars)) stars->playFrom(1);
  if (Element* panel = element(ElementName::greatJob)) panel->visible = true;
  platform_.timers.start(kNextButtonAfterPanelMs, [this, visit] { ShowButon(visit); });
  if (Element* completed = element(ElementName::gamelevel_GreatJob))
    completed->writeNumber(progress.gamelevel);
  progress.REALscore += level.totalScore;
  progress.REALscore += level.score_stickere;
  for (Element* total :
       {element(ElementName::realscore), element(ElementName::realscore_greatJob)}) {
    if (total) total->writeNumber(progress.REALscore);
  }
  level.levelscore += level.totalScore;
  level.levelscore += level.score_stickere;
  if (Element* shown = element(ElementName::scor_level)) shown->writeNumber(level.levelscore);
  save(StoreKey::Score);
  submitTotal();
  log("am salvat scorul pe google=" + std::to_string(progress.REALscore));
  using ResultSound = void (GameRoot::*)();
  ResultSound result = level.levelscore >= 500 ? &GameRoot::ShowSoundmax
                       : level.levelscore >= 400 && level.levelscore <= 490 ? &GameRoot::ShowSound
                       : level.levelscore <= 100 ? &GameRoot::ShowSoundmin
                                                 : nullptr;
  if (result)
    platform_.timers.start(kResultSoundAfterPanelMs, [this, result] { (this->*result)(); });
}

void GameRoot::delay_Gamelevel(uint64_t visit) {
  armGuard();
  if (!visitShowing(visit)) {
    // The game was started over in between: the answer's step is not completed, and what the
    // device holds stays as it was before the answer.
    if (cookie) cookie->dropHeldSaves();
    return;
  }
  progress.gamelevel += 1;
  log("gamelevel" + formatNumber(progress.gamelevel));
  if (Element* counter = element(ElementName::game_level)) counter->writeNumber(progress.gamelevel);
  save(StoreKey::Level);
  if (cookie) cookie->commitSaves();
}

void GameRoot::ShowButon(uint64_t visit) {
  if (!visitShowing(visit)) return;
  if (Element* next = element(ElementName::next_photo)) {
    next->visible = true;
    focusOnShown(*next);
  }
}

void GameRoot::ShowSound() {
  play(greatjobSound);
}
void GameRoot::ShowSoundmax() {
  play(fiveSound);
}
void GameRoot::ShowSoundmin() {
  play(oneSound);
}

void GameRoot::star(const PointerEvent&) {
  Element* stars = element(ElementName::stars);
  Element* shown = element(ElementName::scor_level);
  if (!stars || !shown) return;
  double target = std::ceil(shown->readNumber() / 10) + 1;
  if (stars->picture() == target) stars->stop();
}

}  // namespace zarvella
