#pragma once

#include <memory>
#include <ostream>

#include "platform/sdl/sdl_options.hpp"
#include "seam/platform.hpp"

namespace zarvella {

class SdlPlatform;

// The desktop window as the game's main sees it, with SDL kept behind this header.
class DesktopWindow {
 public:
  explicit DesktopWindow(const SdlOptions& options);
  ~DesktopWindow();
  // Whether the window opened; where not, says why on `err` and returns false.
  bool open(std::ostream& err) const;
  // The doors handed to the game.
  Platform& platform();
  // Starts the game and plays it until it quits or the window is closed; the process's exit code.
  int run(FrameClient& game);

 private:
  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace zarvella
