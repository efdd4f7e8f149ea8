#pragma once

#include <filesystem>

namespace zarvella {

// How the desktop game is started: where its files and the player's saved progress are.
struct SdlOptions {
  std::filesystem::path contentFolder;
  std::filesystem::path assetsFolder;
  std::filesystem::path dataFolder;
  bool debug = false;
  int windowWidth = 450;
  int windowHeight = 720;
};

}  // namespace zarvella
