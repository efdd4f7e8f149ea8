#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/element.hpp"
#include "core/layout.hpp"
#include "seam/platform.hpp"
#include "seam/stage_view.hpp"

namespace zarvella {

class GameRoot;

// Key and game-controller play: a key becomes a tap at the centre of the chosen control, through
// the game's own hit testing, and a ring shows which control Enter presses.
class KeyPlay {
 public:
  KeyPlay(GameRoot& game, const LayoutNode& focusLayout) : game_(game), focusLayout_(focusLayout) {}

  void playKey(Key key);
  // The controls a tap would reach now, in screen order: top to bottom, left to right.
  std::vector<Element*> tappableControls() const;
  // The control the focus ring stands on, or nullptr when the ring is not shown.
  Element* focusedControl() const;
  // The primary button on show (got it, next, continue, play, new game, the dialog's play-on).
  Element* primaryControl() const;
  // A control has just shown that the player plays next (the result panel's next button): the
  // ring goes onto it while the player plays by keys.
  void focusOnShown(Element& control);
  // A finger or the mouse takes over from the keys.
  void pointerTookOver();
  // The screen changed: the ring stood on a control of the one left.
  void forgetFocus() { focused_.reset(); }
  void drawFocusRing(const std::function<void(const DrawnElement&)>& draw) const;

 private:
  void tapCentreOf(const Element& control);
  Element* firstFocus(const std::vector<Element*>& controls) const;
  void moveFocus(Key key);
  void focusAfterPeel(const Element& peeled);

  GameRoot& game_;
  const LayoutNode& focusLayout_;
  std::weak_ptr<Element> focused_;
  bool keysLead_ = false;           // the last key or touch was a key of play
  std::array<int, 4> focusBars_{};  // the ring's four bars, told apart when drawn
};

}  // namespace zarvella
