#pragma once

#include <ostream>

#include "core/content.hpp"
#include "platform/sdl/sdl_options.hpp"

namespace zarvella {

// Opens the window and plays the game in it until it quits or the window is closed. Returns the
// process's exit code: 0 when the game ended, 1 when no window could be opened (said on `err`).
int playInWindow(const SdlOptions& options, GameContent content, std::ostream& err);

}  // namespace zarvella
