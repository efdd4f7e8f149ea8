#pragma once

#include <optional>
#include <span>

#include "core/pointer_router.hpp"

namespace zarvella {

enum class FocusDirection { Up, Down, Left, Right };

// Where an arrow moves the focus ring from the control at `from`, as a TV remote moves: to the
// nearest control that way. Controls in line with it (overlapping it across the direction) come
// first, the nearest edge to edge, then the least off centre; a control out of line counts only
// when it lies wholly beyond it. Nothing that way: no move.
std::optional<size_t> nearestInDirection(std::span<const StageBox> controls, size_t from,
                                         FocusDirection direction);

}  // namespace zarvella
