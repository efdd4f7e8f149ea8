/*
 * Links the deck rules to the running game: one handler shuffles the deck and draws the next
 * question number, and a separate draw picks one of four layouts for the answer buttons. The
 * results live in progress.randomGen and randomNum and are copied to text fields where those are
 * on screen. The layout operations then move the buttons to the places in the layout table.
 */
#include <string>

#include "core/answer_layout.hpp"
#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

std::string joined(const NumberList& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(list[i]);
  }
  return text;
}

// element() gives nullptr while the button's screen does not show; such a button is passed over.
void place(Element* button, Slot slot) {
  if (!button) return;
  button->x = slot.x;
  button->y = slot.y;
}

}  // namespace

void GameRoot::shufflearray(const PointerEvent&) {
  // The draw is the right answer's first save whenever its handlers were registered again after
  // an earlier level (they then run after this one): its saves are held from here on too.
  if (store_) store_->holdSaves();
  shuffle(*progress.myArray);
}

// Uses one random number per entry for the exchanges and one more for the draw. save takes no list
// and works from progress, so pass progress.myArray, as shufflearray does. An empty deck sets
// randomGen to 0.
void GameRoot::shuffle(NumberList& list) {
  shuffleDeck(
      list, [this] { return platform_.random.next(); }, [this] { save(StoreKey::Deck); });
  log(joined(list));
  progress.randomGen = drawFromDeck(list, platform_.random.next());
  save(StoreKey::PendingQuestion);
  if (Element* text = element(ElementName::randomNumberText)) text->writeNumber(progress.randomGen);
  log("Numarul este:" + std::to_string(progress.randomGen));
  log(std::to_string(progress.randomGen));
  log("Mai sunt-" + std::to_string(list.size()) + "-in array");
  askForCar(progress.randomGen + 1);  // the next level's car, ready when the next button is tapped
}

void GameRoot::displayRandomNum() {
  randomNum = randBetween(0, 3, platform_.random.next());
  if (Element* text = element(ElementName::randomNumText)) text->writeNumber(randomNum);
  log(std::to_string(randomNum));
}

void GameRoot::randomNumEvent(const PointerEvent&) {
  displayRandomNum();
}

// layoutNumber is not range-checked; the four callers pass 0 to 3.
void GameRoot::placeAnswers(size_t layoutNumber) {
  const AnswerPlaces& places = kAnswerLayouts[layoutNumber];
  place(element(ElementName::varianta_gresita1), places.wrong1);
  place(element(ElementName::varianta_gresita2), places.wrong2);
  place(element(ElementName::varianta_gresita3), places.wrong3);
  place(element(ElementName::varianta_corecta), places.correct);
}

void GameRoot::varianta1() {
  placeAnswers(0);
}
void GameRoot::varianta2() {
  placeAnswers(1);
}
void GameRoot::varianta3() {
  placeAnswers(2);
}
void GameRoot::varianta4() {
  placeAnswers(3);
}

void GameRoot::buildAnswerLayouts() {
  // The order counts: randomNum runs from 0 to 3, and index 0 must stand for layout 0.
  answerLayouts_ = {&GameRoot::varianta1, &GameRoot::varianta2, &GameRoot::varianta3,
                    &GameRoot::varianta4};
}

void GameRoot::freshDeckDraw() {
  log(std::to_string(progress.randomGen));
  // A new list replaces the shared one, so a holder of the old pointer keeps the old deck. A draw
  // of 0.5 then takes 101 and leaves 199 entries in order.
  progress.myArray = std::make_shared<NumberList>(freshDeck());
  progress.randomGen = drawFromDeck(*progress.myArray, platform_.random.next());
  log(std::to_string(progress.myArray->size()));
  log(joined(*progress.myArray));
}

}  // namespace zarvella
