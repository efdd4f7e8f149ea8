/*
 * Passes the calls of the game's main on to the SdlPlatform it owns, whose readiness open()
 * reports.
 */
#include "platform/sdl/sdl_game.hpp"

#include "platform/sdl/sdl_platform.hpp"

namespace zarvella {

DesktopWindow::DesktopWindow(const SdlOptions& options)
    : platform_(std::make_unique<SdlPlatform>(options)) {}

// Defined here because the header only declares SdlPlatform, and unique_ptr needs the complete
// type to delete it.
DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::open(std::ostream& err) const {
  if (platform_->ready()) return true;
  err << "zarvella: " << platform_->failure() << "\n"
      << "No display is available. Run it under a virtual one: xvfb-run -a zarvella\n";
  return false;
}

Platform& DesktopWindow::platform() {
  return platform_->platform();
}

int DesktopWindow::run(FrameClient& game) {
  return platform_->run(game);
}

}  // namespace zarvella
