// zarvella: the game in one window that behaves like a phone screen.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/dir_content.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace {

constexpr const char* kHelp =
    "usage: zarvella [--data DIR] [--debug] [--version] [--help]\n"
    "  --data DIR   keep the saved progress in DIR (default: the player's data folder)\n"
    "  --debug      write the debug log to standard error\n"
    "Mouse or touch plays; Escape is the back key; F11 switches full screen.\n";

// Beside the binary when installed, else the build tree's.
std::filesystem::path besideBinary(const char* name, const char* fallback) {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path candidate = std::filesystem::path(base) / ".." / name;
    SDL_free(base);
    if (std::filesystem::is_directory(candidate)) return candidate;
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  zarvella::SdlOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (option == "--version") {
      std::cout << "zarvella " << ZARVELLA_VERSION << "\n";
      return 0;
    }
    if (option == "--debug") {
      options.debug = true;
    } else if (option == "--data" && i + 1 < argc) {
      options.dataFolder = argv[++i];
    } else {
      std::cerr << "zarvella: unknown option " << option << "\n" << kHelp;
      return 2;
    }
  }
  if (options.dataFolder.empty()) {
    char* folder = SDL_GetPrefPath("Zarvella", "zarvella");
    options.dataFolder = folder ? folder : ".";
    SDL_free(folder);
  }
  options.contentFolder = besideBinary("content", ZARVELLA_CONTENT_DIR);
  options.assetsFolder = besideBinary("assets", ZARVELLA_ASSETS_DIR);

  zarvella::DirContentSource source(options.contentFolder);
  zarvella::Expected<zarvella::GameContent> content = zarvella::loadContent(source);
  if (!content) {
    std::cerr << "zarvella: " << content.error() << "\n";
    return 1;
  }
  zarvella::SdlPlatform desktop(options);
  if (!desktop.ready()) {
    std::cerr
        << "zarvella: " << desktop.failure() << "\n"
        << "No display is available. Run it under a virtual one: xvfb-run -a build/bin/zarvella\n";
    return 1;
  }
  zarvella::GameRoot game(desktop.platform(), std::move(*content));
  return desktop.run(game);
}
