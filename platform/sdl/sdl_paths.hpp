#pragma once

#include <filesystem>

#include "seam/expected.hpp"

namespace zarvella {

// Where the game's own files are: the content (layouts, question bank) and the drawn pictures
// and sounds.
struct GameFiles {
  std::filesystem::path content;
  std::filesystem::path assets;
};

// The files installed with the binary (PREFIX/share/zarvella beside PREFIX/games, wherever the
// prefix is), else those of the build tree the binary was built in.
Expected<GameFiles> findGameFiles();

// The player's own data folder, where the saved progress lives; made if it is missing.
std::filesystem::path playerDataFolder();

}  // namespace zarvella
