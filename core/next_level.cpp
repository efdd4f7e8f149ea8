// The next level, the end of the game and the restart.

#include <cmath>

#include "core/answer_handlers.hpp"
#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr int kInterstitialEvery = 8;
constexpr int kRatingEvery = 14;
constexpr double kLastLevel = 200;

bool multipleOf(double level, int step) {
  return std::fmod(level, step) == 0;
}

}  // namespace

void GameRoot::nextF(const PointerEvent&) {
  if (multipleOf(gamelevel, kInterstitialEvery)) {
    disarmGuard();
    log("am intrat in interstitial_2");
    preloadInterstitialAd();
  }
  for (const AnswerHandler& answer : kAnswerHandlers) {
    if (Element* button = element({"variante", answer.button})) {
      button->handlers(PointerEventType::Click).add(answer.handler);
    }
  }
  applyQuestion(randomGen);
  Element* completed = element({"greatJob", "gamelevel_GreatJob"});
  if (completed && completed->readNumber() == kLastLevel) {
    final_score = REALscore;
    if (Element* end = element({"tryagainend"})) end->visible = true;
    REALscore = 0;  // not shown and not saved: the store keeps the final total
    storeValue("storedfinal_score", final_score);
  }
  slideHintBoardHome();
  if (Element* shown = element({"realscore"}); shown && !std::isnan(shown->readNumber())) {
    if (Element* gauge = element({"stars_highscore"})) {
      gauge->showPicture(static_cast<int>(std::floor(shown->readNumber() / 1000 + 0.5)) + 1);
    }
  }
  if (Element* next = element({"greatJob", "next_photo"})) next->visible = false;
  for (Element* strip : {element({"poze"}), element({"greatJob", "poze"})}) {
    if (strip) strip->showPicture(randomGen + 1);
  }
  if (Element* panel = element({"greatJob"})) panel->visible = false;
  if (Element* stars = element({"greatJob", "stars"})) stars->showPicture(1);
  startLevel();
  if (Element* adjustments = element({"text1"})) adjustments->writeNumber(level.totalScore);
  if (Element* budget = element({"text2"})) budget->writeNumber(level.score_stickere);
  if (multipleOf(gamelevel, kRatingEvery) && rategamenow == 1) {
    if (Element* review = element({"review"})) review->visible = true;
  }
  rearmHint();
  rearmStickers();
}

void GameRoot::go_to_first_frame(const PointerEvent&) {
  if (Element* confirmation = element({"tryagain"})) confirmation->visible = true;
}

void GameRoot::tryno(const PointerEvent&) {
  if (Element* confirmation = element({"tryagain"})) confirmation->visible = false;
}

void GameRoot::removeRestartHandlers() {
  struct Registration {
    std::string_view path;
    PointerEventType event;
    Handler handler;
  };
  using H = Handler;
  using E = PointerEventType;
  static const Registration kLeaving[] = {
      {"variante/varianta_corecta", E::Click, H::variante},
      {"variante/varianta_corecta", E::Click, H::gamecorrectbutton},
      {"variante/varianta_gresita1", E::Click, H::variante_gresiteunu},
      {"variante/varianta_gresita1", E::Click, H::gamewrongbutton},
      {"variante/varianta_gresita2", E::Click, H::variante_gresitedoi},
      {"variante/varianta_gresita2", E::Click, H::gamewrongbutton},
      {"variante/varianta_gresita3", E::Click, H::variante_gresitetrei},
      {"variante/varianta_gresita3", E::Click, H::gamewrongbutton},
      {"extra/hint_info", E::Click, H::arata_hintul},
      {"extra/hint_info", E::Over, H::in_idea_hint},
      {"extra/hint_info", E::Out, H::out_idea_hint},
      {"review/now", E::Click, H::ratenow},
      {"review/now", E::Click, H::gameclickbutton},
      {"review/later", E::Click, H::ratelater},
      {"review/later", E::Click, H::gameclickbutton},
      {"review/likepage", E::Click, H::likefbpage},
      {"review/likepage", E::Click, H::gameclickbutton},
      {"greatJob/next_photo", E::Click, H::nextF},
      {"greatJob/next_photo", E::Click, H::gameclickbutton},
      {"greatJob/next_photo", E::Over, H::nextF_over},
      {"greatJob/next_photo", E::Out, H::nextF_out},
      {"extra/facebook_button", E::Click, H::gameclickbutton},
      {"extra/tweeter_button", E::Click, H::gameclickbutton},
      {"extra/google_button", E::Click, H::gameclickbutton},
      {"tryagain/try_yes", E::Click, H::gameclickbutton},
      {"tryagain/try_no", E::Click, H::gameclickbutton},
      {"tryagainend/try_again", E::Click, H::gameclickbutton},
  };
  for (const Registration& registration : kLeaving) {
    if (Element* control = screenTop_->findPath(registration.path)) {
      control->handlers(registration.event).remove(registration.handler);
    }
  }
}

void GameRoot::tryyes(const PointerEvent&) {
  keyHandlers_.remove(Handler::handleKeyDown);
  frameHandlers_.remove(Handler::star);
  if (current_ == ScreenId::GAME) removeRestartHandlers();
  backNumber = 0;
  enterScreen(ScreenId::Titlescreen);
  REALscore = 0;
  gamelevel = 1;
  platform_.sound.stopAll();
  stop_wind = platform_.sound.play(wind.asset, 0);
  freshDeckDraw();
  showAdInterfaces2();
}

}  // namespace zarvella
