/*
 * Tries a tap at the centre of each visible control with a click handler, without running any
 * handler. Two hit tests are made at that point: what the eye sees, and what the pointer would
 * reach. They are reported separately because they can differ: a picture with pointer input off
 * covers a button, yet the tap still reaches it.
 */
#include "core/tap_sweep.hpp"

#include <algorithm>

#include "core/pointer_router.hpp"

namespace zarvella {

namespace {

bool inside(const Element* element, const Element& ancestor) {
  for (; element; element = element->parent()) {
    if (element == &ancestor) return true;
  }
  return false;
}

// Alpha multiplies down as in hit testing, so a faded-out parent rules out its children. A control
// that covers no area is left out, but its children are still looked at.
void collect(Element& element, double alpha, std::vector<Element*>& out) {
  alpha *= element.alpha;
  if (!element.visible || alpha <= 0) return;
  if (!element.handlers(PointerEventType::Click).ids().empty()) {
    StageBox box = stageBox(element);
    if (box.right > box.left && box.bottom > box.top) out.push_back(&element);
  }
  for (const auto& child : element.children()) collect(*child, alpha, out);
}

}  // namespace

// Runs from the innermost element outwards, the order in which deliver calls handlers, so a button
// counts as reached when its child takes the tap.
std::vector<Element*> tapReaches(const std::vector<std::shared_ptr<Element>>& roots, double x,
                                 double y) {
  std::vector<Element*> reached;
  ElementPath path = elementAt(roots, x, y);
  for (auto element = path.rbegin(); element != path.rend(); ++element) {
    if (!(*element)->handlers(PointerEventType::Click).ids().empty()) {
      reached.push_back(element->get());
    }
  }
  return reached;
}

std::vector<SweptControl> sweepControls(const std::vector<std::shared_ptr<Element>>& roots) {
  std::vector<Element*> controls;
  for (const auto& root : roots) collect(*root, 1, controls);
  std::vector<SweptControl> swept;
  for (Element* control : controls) {
    auto [x, y] = stageCentre(*control);
    ElementPath shown = shownAt(roots, x, y);
    // A control's own child showing at the centre does not cover it; nothing showing there does
    // count as covered.
    bool covered = shown.empty() || !inside(shown.back().get(), *control);
    std::vector<Element*> reached = tapReaches(roots, x, y);
    swept.push_back({control, x, y, covered,
                     std::find(reached.begin(), reached.end(), control) != reached.end()});
  }
  return swept;
}

}  // namespace zarvella
