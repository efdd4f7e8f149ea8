/*
 * Locates the game's own folders and the player's save folder. findGameFiles tries the copy laid
 * out around the binary first, then the build tree's compiled-in paths, and otherwise fails with a
 * message naming the places tried.
 */
#include "platform/sdl/sdl_paths.hpp"

#include <SDL.h>

namespace zarvella {

namespace {

namespace fs = std::filesystem;

bool holdsGameFiles(const GameFiles& files) {
  std::error_code error;
  // The error_code overloads turn a missing or unreadable folder into false instead of an
  // exception.
  return fs::is_directory(files.content / "layout", error) && fs::is_directory(files.assets, error);
}

}  // namespace

Expected<GameFiles> findGameFiles() {
  fs::path installed;
  if (char* base = SDL_GetBasePath()) {
    installed = (fs::path(base) / ZARVELLA_DATA_FROM_BINARY).lexically_normal();
    SDL_free(base);
    GameFiles beside{installed / "content", installed / "assets"};
    if (holdsGameFiles(beside)) return beside;
  }
  GameFiles built{ZARVELLA_CONTENT_DIR, ZARVELLA_ASSETS_DIR};
  if (holdsGameFiles(built)) return built;
  return Failure{"the game's files are missing: neither " +
                 (installed.empty() ? std::string("an installed copy") : installed.string()) +
                 " nor the build tree's " + built.content.string() + " and " +
                 built.assets.string() + " hold them"};
}

fs::path playerDataFolder() {
  char* folder = SDL_GetPrefPath("Zarvella", "zarvella");
  // Where SDL gives no folder, the working directory is used.
  fs::path path = folder ? folder : ".";
  SDL_free(folder);
  return path;
}

}  // namespace zarvella
