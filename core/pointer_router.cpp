#include "core/pointer_router.hpp"

#include <algorithm>

namespace zarvella {

namespace {

enum class Looking { ForThePointer, ForTheEye };

// What shows nothing takes no tap: a hidden element, one faded out (with its children), and the
// own area of one that draws nothing (a played-out mark, a group's bare box), whose children
// still take theirs. For the pointer, an element with pointer input off is seen through as well:
// a name on its button gives the tap to the button behind it, and a mark flashing over the
// picture lets the stickers beneath take theirs.
bool hitInto(const std::shared_ptr<Element>& element, double x, double y, double alpha,
             Looking looking, ElementPath& path) {
  alpha *= element->alpha;
  if (!element->visible || alpha <= 0) return false;
  double localX = x - element->x;
  double localY = y - element->y;
  path.push_back(element);
  const auto& children = element->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (hitInto(*child, localX, localY, alpha, looking, path)) return true;
  }
  bool takes = looking == Looking::ForTheEye || element->pointerInput;
  if (takes && element->width > 0 && element->height > 0 && localX >= 0 && localY >= 0 &&
      localX < element->width && localY < element->height && element->drawsSomething()) {
    return true;
  }
  path.pop_back();
  return false;
}

ElementPath topmost(const std::vector<std::shared_ptr<Element>>& roots, double x, double y,
                    Looking looking) {
  ElementPath path;
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (hitInto(*root, x, y, 1, looking, path)) break;
  }
  return path;
}

bool samePath(const ElementPath& a, const ElementPath& b) {
  return !a.empty() && !b.empty() && a.back() == b.back();
}

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;
  void add(double x, double y, double w, double h) {
    if (empty) {
      *this = {x, y, x + w, y + h, false};
      return;
    }
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + w);
    bottom = std::max(bottom, y + h);
  }
};

void areaOf(const Element& element, double x, double y, Box& box) {
  if (element.width > 0 && element.height > 0) {
    box.add(x, y, element.width, element.height);
    return;
  }
  for (const auto& child : element.children()) areaOf(*child, x + child->x, y + child->y, box);
}

}  // namespace

StageBox stageBox(const Element& element) {
  auto [x, y] = element.stagePosition();
  Box box;
  areaOf(element, 0, 0, box);
  if (box.empty) return {x, y, x, y};
  return {x + box.left, y + box.top, x + box.right, y + box.bottom};
}

std::pair<double, double> stageCentre(const Element& element) {
  StageBox box = stageBox(element);
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

ElementPath shownAt(const std::vector<std::shared_ptr<Element>>& roots, double x, double y) {
  return topmost(roots, x, y, Looking::ForTheEye);
}

ElementPath elementAt(const std::vector<std::shared_ptr<Element>>& roots, double x, double y) {
  return topmost(roots, x, y, Looking::ForThePointer);
}

void deliver(PointerEventType type, const ElementPath& path, HandlerSink& sink) {
  if (path.empty()) return;
  struct Stop {
    std::shared_ptr<Element> element;
    std::vector<Handler> handlers;
  };
  std::vector<Stop> stops;
  for (auto element = path.rbegin(); element != path.rend(); ++element) {
    stops.push_back({*element, (*element)->handlers(type).snapshot()});
  }
  for (const Stop& stop : stops) {
    PointerEvent event{type, path.back(), stop.element};
    for (Handler handler : stop.handlers) sink.invoke(handler, event);
  }
}

void PointerRouter::moveTo(const std::vector<std::shared_ptr<Element>>& roots, double x, double y,
                           HandlerSink& sink) {
  if (!inputEnabled_) return;
  ElementPath under = elementAt(roots, x, y);
  if (samePath(under, hovered_)) return;
  ElementPath left = std::move(hovered_);
  hovered_ = under;
  // A discarded element has left the stage: it gets no pointer out.
  if (!left.empty() && left.back()->attached()) deliver(PointerEventType::Out, left, sink);
  deliver(PointerEventType::Over, under, sink);
}

void PointerRouter::tap(const std::vector<std::shared_ptr<Element>>& roots, double x, double y,
                        HandlerSink& sink) {
  if (!inputEnabled_) return;
  moveTo(roots, x, y, sink);
  deliver(PointerEventType::Click, elementAt(roots, x, y), sink);
}

}  // namespace zarvella
