#pragma once

#include <memory>
#include <vector>

#include "core/element.hpp"

namespace zarvella {

// One control that shows on the stage, and what a tap at its centre does: whether something
// else shows over that point (a panel, a mark while it plays), and whether the tap reaches the
// control's tap handlers through the hit testing.
struct SweptControl {
  Element* control;
  double x;  // its centre, in stage units
  double y;
  bool covered;
  bool reached;
};

// Every shown control of the stage (an element with tap handlers and an area), in drawing order.
// A control that is neither covered nor reached is dead: the player sees it and cannot use it.
std::vector<SweptControl> sweepControls(const std::vector<std::shared_ptr<Element>>& roots);

// The elements whose tap handlers a tap at the stage point would run, innermost first; nothing
// runs.
std::vector<Element*> tapReaches(const std::vector<std::shared_ptr<Element>>& roots, double x,
                                 double y);

}  // namespace zarvella
