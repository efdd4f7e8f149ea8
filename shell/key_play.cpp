// Key and game-controller play: a key becomes a tap at the centre of the chosen control,
// delivered through the same hit testing as a finger's, so every rule of the game holds.

#include "shell/key_play.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_root.hpp"
#include "core/layout.hpp"
#include "shell/focus_direction.hpp"

namespace zarvella {

namespace {

constexpr double kRowTolerance = 12;  // controls whose tops differ by less stand in one row
constexpr double kRingGap = 4;        // between the control and its ring, in stage units
constexpr double kRingWidth = 6;

FocusDirection directionOf(Key key) {
  switch (key) {
    case Key::FocusUp:
      return FocusDirection::Up;
    case Key::FocusDown:
      return FocusDirection::Down;
    case Key::FocusLeft:
      return FocusDirection::Left;
    default:
      return FocusDirection::Right;
  }
}

bool shownOnStage(const Element& element) {
  if (!element.attached()) return false;
  for (const Element* e = &element; e; e = e->parent()) {
    if (!e->visible) return false;
  }
  return true;
}

// Screen order: rows from the top, each from the left.
void sortInScreenOrder(std::vector<Element*>& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const Element* a, const Element* b) {
    StageBox boxA = stageBox(*a);
    StageBox boxB = stageBox(*b);
    if (std::abs(boxA.top - boxB.top) >= kRowTolerance) return boxA.top < boxB.top;
    return boxA.left < boxB.left;
  });
}

void collectControls(Element& element, std::vector<Element*>& out) {
  if (!element.visible) return;
  if (!element.handlers(PointerEventType::Click).ids().empty() && element.pointerInput) {
    out.push_back(&element);
  }
  for (const auto& child : element.children()) collectControls(*child, out);
}

}  // namespace

std::vector<Element*> KeyPlay::tappableControls() const {
  std::vector<Element*> controls;
  if (!game_.pointer().inputEnabled()) return controls;
  std::vector<std::shared_ptr<Element>> roots = game_.stageRoots();
  std::vector<Element*> candidates;
  for (const auto& root : roots) collectControls(*root, candidates);
  // Only what a tap at its centre would reach: a control under a panel is not offered.
  for (Element* control : candidates) {
    auto [x, y] = stageCentre(*control);
    ElementPath path = elementAt(roots, x, y);
    if (!path.empty() && path.back().get() == control) controls.push_back(control);
  }
  sortInScreenOrder(controls);
  return controls;
}

Element* KeyPlay::focusedControl() const {
  std::shared_ptr<Element> focused = focused_.lock();
  if (!focused || !shownOnStage(*focused)) return nullptr;
  return focused.get();
}

Element* KeyPlay::primaryControl() const {
  if (game_.quitDialogShown()) return game_.element(ElementName::noBtn_mc);
  for (ElementName name :
       {ElementName::notice, ElementName::close_tutorial1, ElementName::next_photo,
        ElementName::closeAd, ElementName::play_btn, ElementName::try_again}) {
    Element* candidate = game_.element(name);
    if (candidate && shownOnStage(*candidate)) return candidate;
  }
  return nullptr;
}

// Where the ring lands when it is not shown yet: the primary button on show, else the safe
// answer of the start-over question, else the first answer in reading order; never start-over.
Element* KeyPlay::firstFocus(const std::vector<Element*>& controls) const {
  auto offered = [&](Element* control) {
    return control && std::find(controls.begin(), controls.end(), control) != controls.end();
  };
  if (Element* primary = primaryControl(); offered(primary)) return primary;
  if (Element* keep = game_.element(ElementName::try_no); offered(keep)) return keep;
  for (Element* control : controls) {
    if (control->parent() && control->parent() == game_.element(ElementName::variante))
      return control;
  }
  for (Element* control : controls) {
    if (control != game_.element(ElementName::FIRST_FRAME)) return control;
  }
  return controls.front();
}

void KeyPlay::moveFocus(Key key) {
  std::vector<Element*> controls = tappableControls();
  if (controls.empty()) return;
  auto at = std::find(controls.begin(), controls.end(), focusedControl());
  if (at == controls.end()) {
    focused_ = firstFocus(controls)->shared_from_this();
    return;
  }
  size_t here = size_t(at - controls.begin());
  std::optional<size_t> next;
  if (key == Key::FocusNext) next = (here + 1) % controls.size();
  if (key == Key::FocusPrevious) next = (here + controls.size() - 1) % controls.size();
  if (key != Key::FocusNext && key != Key::FocusPrevious) {
    std::vector<StageBox> boxes;
    for (Element* control : controls) boxes.push_back(stageBox(*control));
    next = nearestInDirection(boxes, here, directionOf(key));
  }
  if (next) focused_ = controls[*next]->shared_from_this();
}

// A peeled sticker takes no more taps: the ring goes on to the next sticker of the grid that
// still can be peeled, so Enter peels sticker after sticker.
void KeyPlay::focusAfterPeel(const Element& peeled) {
  std::span<Element* const> all = game_.stickers();
  auto at = std::find(all.begin(), all.end(), &peeled);
  if (at == all.end()) return;
  std::vector<Element*> controls = tappableControls();
  size_t from = size_t(at - all.begin());
  for (size_t step = 1; step < all.size(); ++step) {
    Element* sticker = all[(from + step) % all.size()];
    if (sticker && std::find(controls.begin(), controls.end(), sticker) != controls.end()) {
      focused_ = sticker->shared_from_this();
      return;
    }
  }
  if (!controls.empty()) focused_ = firstFocus(controls)->shared_from_this();
}

void KeyPlay::focusOnShown(Element& control) {
  if (!keysLead_) return;
  std::vector<Element*> controls = tappableControls();  // not while the quit dialog covers it
  if (std::find(controls.begin(), controls.end(), &control) != controls.end()) {
    focused_ = control.shared_from_this();
  }
}

void KeyPlay::pointerTookOver() {
  focused_.reset();
  keysLead_ = false;
}

void KeyPlay::tapCentreOf(const Element& control) {
  auto [x, y] = stageCentre(control);
  game_.pointer().tap(game_.stageRoots(), x, y, game_);
}

void KeyPlay::playKey(Key key) {
  if (key != Key::Back && key != Key::Other) keysLead_ = true;
  switch (key) {
    case Key::Back:
    case Key::Other:
      return;
    case Key::Answer1:
    case Key::Answer2:
    case Key::Answer3:
    case Key::Answer4: {
      focused_.reset();  // the ring is for Tab and the arrows; Enter then presses the primary
      std::vector<Element*> answers;
      for (ElementName name : {ElementName::varianta_gresita1, ElementName::varianta_gresita2,
                               ElementName::varianta_gresita3, ElementName::varianta_corecta}) {
        if (Element* answer = game_.element(name)) answers.push_back(answer);
      }
      size_t index = size_t(key) - size_t(Key::Answer1);
      if (index >= answers.size()) return;
      sortInScreenOrder(answers);
      return tapCentreOf(*answers[index]);
    }
    case Key::Hint:
      focused_.reset();
      if (Element* hint = game_.element(ElementName::hint_info)) tapCentreOf(*hint);
      return;
    case Key::Press: {
      if (Element* focused = focusedControl()) {
        std::shared_ptr<Element> pressed = focused->shared_from_this();
        tapCentreOf(*pressed);
        if (pressed->handlers(PointerEventType::Click).ids().empty()) focusAfterPeel(*pressed);
        return;
      }
      if (Element* primary = primaryControl()) tapCentreOf(*primary);
      return;
    }
    case Key::FocusNext:
    case Key::FocusPrevious:
    case Key::FocusUp:
    case Key::FocusDown:
    case Key::FocusLeft:
    case Key::FocusRight:
      return moveFocus(key);
  }
}

// The ring is four bars of the focus layout's picture around the focused control's box, drawn
// above everything else the stage shows.
void KeyPlay::drawFocusRing(const std::function<void(const DrawnElement&)>& draw) const {
  Element* focused = focusedControl();
  const LayoutNode* ring = findLayoutNode(focusLayout_, "focus_ring");
  if (!focused || !ring) return;
  StageBox box = stageBox(*focused);
  double left = box.left - kRingGap - kRingWidth;
  double top = box.top - kRingGap - kRingWidth;
  double width = box.right - box.left + 2 * (kRingGap + kRingWidth);
  double height = box.bottom - box.top + 2 * (kRingGap + kRingWidth);
  const double bars[4][4] = {{left, top, width, kRingWidth},
                             {left, top + height - kRingWidth, width, kRingWidth},
                             {left, top, kRingWidth, height},
                             {left + width - kRingWidth, top, kRingWidth, height}};
  for (size_t i = 0; i < 4; ++i) {
    draw({&focusBars_[i],
          bars[i][0],
          bars[i][1],
          bars[i][2],
          bars[i][3],
          1,
          false,
          ring->art,
          1,
          {},
          nullptr});
  }
}

}  // namespace zarvella
