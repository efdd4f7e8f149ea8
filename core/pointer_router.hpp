#pragma once

#include <memory>
#include <vector>

#include "core/element.hpp"

namespace zarvella {

// Runs the handlers that an event reaches.
class HandlerSink {
 public:
  virtual void invoke(Handler handler, const PointerEvent& event) = 0;

 protected:
  ~HandlerSink() = default;
};

using ElementPath = std::vector<std::shared_ptr<Element>>;  // from the top of a tree down

// The topmost element that takes the pointer at stage point (x, y), with its ancestors. Passed
// over, as if they were not there: hidden and faded-out elements with their children, the own
// area of an element that shows nothing, and an element with pointer input off, so that the tap
// goes to what lies beneath it (for a name on a button, the button). Empty when nothing takes it.
// The roots are in drawing order, the last on top.
ElementPath elementAt(const std::vector<std::shared_ptr<Element>>& roots, double x, double y);

// The topmost element that shows something at stage point (x, y), with its ancestors, whether it
// takes the pointer or not: what the player sees there. Empty when nothing shows there.
ElementPath shownAt(const std::vector<std::shared_ptr<Element>>& roots, double x, double y);

// Delivers taps and pointer movement through hit testing, the way a touch screen or mouse does.
class PointerRouter {
 public:
  // Pointer over and out as the element under the pointer changes.
  void moveTo(const std::vector<std::shared_ptr<Element>>& roots, double x, double y,
              HandlerSink& sink);
  // A tap at the point: the pointer moves there first.
  void tap(const std::vector<std::shared_ptr<Element>>& roots, double x, double y,
           HandlerSink& sink);

  // Pointer input of the whole stage; while it is off nothing reacts to the pointer.
  bool inputEnabled() const { return inputEnabled_; }
  void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }

 private:
  ElementPath hovered_;
  bool inputEnabled_ = true;
};

// What an element covers on the stage, in stage units: its own area, or that of its contents.
struct StageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
StageBox stageBox(const Element& element);

// The centre of what an element covers, in stage units.
std::pair<double, double> stageCentre(const Element& element);

// Runs the handlers of one event on the element at the end of the path and on its ancestors,
// each list as it stood when the delivery began.
void deliver(PointerEventType type, const ElementPath& path, HandlerSink& sink);

}  // namespace zarvella
