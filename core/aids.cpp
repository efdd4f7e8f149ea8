// The hint board and the stickers, the two aids of a level.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kBoardSlideSeconds = 3;
constexpr double kBoardX = 152.25;
constexpr double kBoardHomeY = 359.75;
constexpr double kBoardShownY = 849.35;

}  // namespace

// Taking the handler off first allows one press until rearmHint registers it again. The charge
// hangs on hint_apasat instead, which rearmHint leaves alone, so a press with the flag already set
// slides the board but costs nothing.
void GameRoot::arata_hintul(const PointerEvent& event) {
  Element* button = event.currentTarget.get();
  if (!button) return;
  removeTagged(Wiring::GAME, kHint, button);
  button->playFrom(3);
  slideHintBoard(kBoardShownY);
  if (!level.hint_apasat) {
    level.totalScore -= kHintCost;
    if (Element* adjustments = element(ElementName::text1))
      adjustments->writeNumber(level.totalScore);
    level.hint_apasat = true;
  }
}

// No flag guards the cost here, unlike the hint: taking the handler off is what keeps a second
// press from charging again. rearmStickers registers it anew and restores buttonMark.
void GameRoot::dispare(const PointerEvent& event) {
  Element* sticker = event.currentTarget.get();
  if (!sticker) return;
  removeTagged(Wiring::GAME, kSticker, sticker);
  play(Sound{"stickersound"});
  level.score_stickere -= kStickerCost;
  if (Element* budget = element(ElementName::text2)) budget->writeNumber(level.score_stickere);
  sticker->playFrom(1);
  sticker->buttonMark = false;
}

void GameRoot::slideHintBoardHome() {
  slideHintBoard(kBoardHomeY);
}

// Both directions pass the same x, so only y differs: 359.75 at home, 849.35 when shown.
void GameRoot::slideHintBoard(double y) {
  if (Element* board = element(ElementName::hintboard)) {
    platform_.tweens.start(
        {board->shared_from_this(), TweenProperty::Position, kBoardX, y, kBoardSlideSeconds});
  }
}

void GameRoot::rearmHint() {
  Element* button = element(ElementName::hint_info);
  if (!button) return;
  button->showPicture(1);
  registerTagged(Wiring::GAME, kHint);
}

void GameRoot::rearmStickers() {
  registerTagged(Wiring::GAME, kSticker);
  for (Element* sticker : stickers()) {
    sticker->visible = true;
    sticker->buttonMark = true;
    sticker->showPicture(1);
  }
}

}  // namespace zarvella
