#pragma once

#include <SDL.h>

#include <optional>

#include "seam/platform.hpp"

namespace zarvella {

// The game's key for a key press or a game controller's button, or none for any other event.
// Escape, the phone's back key and the controller's B are the back key; 1 to 4 answer, H is
// the hint, Enter, Space and A press, Tab, the arrows and the pad move the focus.
std::optional<Key> keyOfEvent(const SDL_Event& event);

}  // namespace zarvella
