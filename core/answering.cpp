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

void GameRoot::wrongAnswer(bool& used) {
  ghiciteConsecutiv = 0;
  if (Element* streak = element(ElementName::ghiciteconsecutive))
    streak->writeNumber(ghiciteConsecutiv);
  if (!used) {
    level.totalScore -= kWrongAnswerCost;
    if (Element* adjustments = element(ElementName::text1))
      adjustments->writeNumber(level.totalScore);
    used = true;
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
  removeTagged(Wiring::GAME, kAnswer);
  // The answer's saves (the deck and the pending question now, the score and the level on their
  // timers) reach the device together at the level step, so that a kill in between never leaves
  // the next question at the old level with the answered one used up and its points lost.
  if (store_) store_->holdSaves();
  startStep(kLevelCounterMs, &GameRoot::delay_Gamelevel);
  ghiciteConsecutiv += 1;
  if (Element* streak = element(ElementName::ghiciteconsecutive))
    streak->writeNumber(ghiciteConsecutiv);
  submitStreak();
  showMark(element(ElementName::correct));
  startStep(kResultPanelMs, &GameRoot::delaycorrect);
}

// A step of a visit that a restart has ended would add the old level's score to the new game
// and raise its level: it changes nothing.
void GameRoot::delaycorrect(const Visit& visit) {
  if (!visit.stillShown) return;
  if (Element* stars = element(ElementName::stars)) stars->playFrom(1);
  if (Element* panel = element(ElementName::greatJob)) panel->visible = true;
  startStep(kNextButtonAfterPanelMs, &GameRoot::ShowButon);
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
  VisitStep result = level.levelscore >= 500                              ? &GameRoot::ShowSoundmax
                     : level.levelscore >= 400 && level.levelscore <= 490 ? &GameRoot::ShowSound
                     : level.levelscore <= 100                            ? &GameRoot::ShowSoundmin
                                                                          : nullptr;
  if (result) startStep(kResultSoundAfterPanelMs, result);
}

void GameRoot::delay_Gamelevel(const Visit& visit) {
  armGuard();
  if (!visit.stillShown) {
    // The game was started over in between: the answer's step is not completed, and what the
    // device holds stays as it was before the answer.
    if (store_) store_->dropHeldSaves();
    return;
  }
  progress.gamelevel += 1;
  log("gamelevel" + formatNumber(progress.gamelevel));
  if (Element* counter = element(ElementName::game_level)) counter->writeNumber(progress.gamelevel);
  save(StoreKey::Level);
  if (store_) store_->commitSaves();
}

void GameRoot::ShowButon(const Visit& visit) {
  if (!visit.stillShown) return;
  if (Element* next = element(ElementName::next_photo)) {
    next->visible = true;
    keyPlay_.focusOnShown(*next);
  }
}

// A result sound plays out even when its visit has ended: it touches nothing on the stage.
void GameRoot::ShowSound(const Visit&) {
  play(greatjobSound);
}
void GameRoot::ShowSoundmax(const Visit&) {
  play(fiveSound);
}
void GameRoot::ShowSoundmin(const Visit&) {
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
