#include "shell/focus_direction.hpp"

#include <cmath>
#include <limits>

namespace zarvella {

namespace {

constexpr double kSameLine = 12;     // centres closer than this along the way do not lie that way
constexpr double kAlongWeight = 13;  // out of line, nearness along the way counts the most

// A box seen along the direction: `along` grows the way the arrow points, `across` is the other
// axis.
struct Span {
  double nearEdge, farEdge, centre;  // along
  double acrossLow, acrossHigh, acrossCentre;
};

Span seen(const StageBox& box, FocusDirection direction) {
  bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
  double low = vertical ? box.top : box.left;
  double high = vertical ? box.bottom : box.right;
  double crossLow = vertical ? box.left : box.top;
  double crossHigh = vertical ? box.right : box.bottom;
  if (direction == FocusDirection::Up || direction == FocusDirection::Left) {
    return {-high, -low, -(low + high) / 2, crossLow, crossHigh, (crossLow + crossHigh) / 2};
  }
  return {low, high, (low + high) / 2, crossLow, crossHigh, (crossLow + crossHigh) / 2};
}

}  // namespace

std::optional<size_t> nearestInDirection(std::span<const StageBox> controls, size_t from,
                                         FocusDirection direction) {
  if (from >= controls.size()) return std::nullopt;
  Span here = seen(controls[from], direction);
  std::optional<size_t> best;
  bool bestInLine = false;
  double bestScore = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (i == from) continue;
    Span there = seen(controls[i], direction);
    if (there.centre - here.centre < kSameLine) continue;
    bool inLine = there.acrossLow < here.acrossHigh && there.acrossHigh > here.acrossLow;
    double gap = there.nearEdge - here.farEdge;
    if (!inLine && gap < 0) continue;
    double across = std::abs(there.acrossCentre - here.acrossCentre);
    double along = std::max(gap, 0.0);
    // In line: edge to edge first, off centre second; out of line: both, weighted.
    double score = inLine ? along * 1e6 + across : kAlongWeight * along * along + across * across;
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = i;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace zarvella
