// The hint board and the stickers, the two aids of a level.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kBoardSlideSeconds = 3;
constexpr double kBoardX = 152.25;
constexpr double kBoardHomeY = 359.75;
constexpr double kBoardShownY = 849.35;

}  // namespace

void GameRoot::arata_hintul(const PointerEvent& event) {
  Element* button = event.currentTarget.get();
  if (!button) return;
  button->handlers(PointerEventType::Out).remove(Handler::out_idea_hint);
  button->handlers(PointerEventType::Over).remove(Handler::in_idea_hint);
  button->playFrom(3);
  if (GAME) {
    platform_.tweens.start({GAME->findShared("hintboard"), TweenProperty::Position, kBoardX,
                            kBoardShownY, kBoardSlideSeconds});
  }
  button->handlers(PointerEventType::Click).remove(Handler::arata_hintul);
  if (level.hint_apasat == 1) {
    level.totalScore -= score_hint;
    if (Element* adjustments = element({"text1"})) adjustments->writeNumber(level.totalScore);
    level.hint_apasat = 2;
  }
}

void GameRoot::dispare(const PointerEvent& event) {
  Element* sticker = event.currentTarget.get();
  if (!sticker) return;
  sticker->handlers(PointerEventType::Click).remove(Handler::dispare);
  play(Sound{"stickersound"});
  level.score_stickere -= score;
  if (Element* budget = element({"text2"})) budget->writeNumber(level.score_stickere);
  sticker->playFrom(1);
  sticker->buttonMark = false;
}

void GameRoot::slideHintBoardHome() {
  if (!GAME) return;
  platform_.tweens.start({GAME->findShared("hintboard"), TweenProperty::Position, kBoardX,
                          kBoardHomeY, kBoardSlideSeconds});
}

void GameRoot::rearmHint() {
  Element* button = element({"extra", "hint_info"});
  if (!button) return;
  button->showPicture(1);
  button->handlers(PointerEventType::Click).add(Handler::arata_hintul);
  button->handlers(PointerEventType::Over).add(Handler::in_idea_hint);
  button->handlers(PointerEventType::Out).add(Handler::out_idea_hint);
}

void GameRoot::rearmStickers() {
  for (int n = 1; n <= 40; ++n) {
    Element* sticker = element({"stichere", "sticker" + std::to_string(n)});
    if (!sticker) continue;
    sticker->handlers(PointerEventType::Click).add(Handler::dispare);
    sticker->visible = true;
    sticker->buttonMark = true;
    sticker->showPicture(1);
  }
}

}  // namespace zarvella
