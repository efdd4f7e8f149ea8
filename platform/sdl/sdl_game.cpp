#include "platform/sdl/sdl_game.hpp"

#include "core/game_root.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace zarvella {

int playInWindow(const SdlOptions& options, GameContent content, std::ostream& err) {
  SdlPlatform desktop(options);
  if (!desktop.ready()) {
    err << "zarvella: " << desktop.failure() << "\n"
        << "No display is available. Run it under a virtual one: xvfb-run -a zarvella\n";
    return 1;
  }
  GameRoot game(desktop.platform(), std::move(content));
  return desktop.run(game);
}

}  // namespace zarvella
