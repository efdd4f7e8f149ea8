// zarvella: the game in one window that behaves like a phone screen.

#include <iostream>
#include <string>
#include <utility>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/data_folder_lock.hpp"
#include "platform/dir_content.hpp"
#include "platform/sdl/sdl_game.hpp"
#include "platform/sdl/sdl_notice.hpp"
#include "platform/sdl/sdl_options.hpp"
#include "platform/sdl/sdl_paths.hpp"

namespace {

// Exit codes: 0 the game ended, 1 it could not start, 2 a wrong option, 3 another game is
// already playing on the same saved progress.
constexpr int kCannotStart = 1;
constexpr int kWrongOption = 2;
// A code of its own lets a script that starts the game tell a busy data folder from a failed
// start.
constexpr int kAlreadyRunning = 3;

// The exit codes and option names are written out here by hand, so a change to the constants or to
// the loop in main has to be made in this text too.
constexpr const char* kHelp =
    "usage: zarvella [--data DIR] [--debug] [--version] [--help]\n"
    "  --data DIR   keep the saved progress in DIR (default: the player's data folder)\n"
    "  --debug      write the debug log to standard error\n"
    "Mouse or touch plays; Escape is the back key; F11 switches full screen.\n"
    "Keys: 1 to 4 answer, H takes the hint, Enter or Space presses the focused or the main\n"
    "button, Tab and Shift+Tab move the focus in reading order, the arrows to the nearest\n"
    "control their way; a game controller's pad moves it, A presses, B is the back key.\n"
    "One game at a time plays on one saved progress: a second start on the same folder exits\n"
    "with code 3. Other codes: 1 the game cannot start, 2 a wrong option.\n";

// Another game holds the saved progress: say so, on the terminal and in a window, and leave
// everything of it alone.
int refuseSecondGame(const zarvella::DataFolderLock& lock, const std::filesystem::path& folder) {
  // The process number is named only when the lock knows one: a holder of 4321 gives " (process
  // 4321)", while 0 or less gives an empty string.
  std::string holder =
      lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : std::string();
  std::cerr << "zarvella: the game is already running on the saved progress in " << folder.string()
            << holder << "; this start leaves it alone\n";
  zarvella::showNotice({"Zarvella is already running",
                        {"Another Zarvella window plays this saved progress.",
                         "Switch to that window to play on."}});
  return kAlreadyRunning;
}

}  // namespace

int main(int argc, char** argv) {
  zarvella::SdlOptions options;
  // Options are taken from left to right, so --help or --version ends the run before anything
  // after it is looked at, and before any folder is touched.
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
      // Takes the next argument as the folder and steps over it. A --data at the very end has no
      // value, fails the test above and is reported as an unknown option.
      options.dataFolder = argv[++i];
    } else {
      std::cerr << "zarvella: unknown option " << option << "\n" << kHelp;
      return kWrongOption;
    }
  }
  if (options.dataFolder.empty()) options.dataFolder = zarvella::playerDataFolder();

  // Taken before anything reads or writes the saved progress, and held to the very end.
  zarvella::DataFolderLock lock(options.dataFolder);
  // Only Busy stops the start. Unlocked, where the folder could not be locked at all, lets the
  // game go on, and the debug log mentions it further down.
  if (lock.state() == zarvella::DataFolderLock::State::Busy) {
    return refuseSecondGame(lock, options.dataFolder);
  }

  zarvella::Expected<zarvella::GameFiles> files = zarvella::findGameFiles();
  if (!files) {
    std::cerr << "zarvella: " << files.error() << "\n";
    return kCannotStart;
  }
  options.contentFolder = files->content;
  options.assetsFolder = files->assets;
  if (options.debug) {
    std::cerr << "game files: " << files->content.string() << " and " << files->assets.string()
              << "\n";
  }

  zarvella::DirContentSource source(options.contentFolder);
  zarvella::Expected<zarvella::GameContent> content = zarvella::loadContent(source);
  if (!content) {
    std::cerr << "zarvella: " << content.error() << "\n";
    return kCannotStart;
  }
  if (lock.state() == zarvella::DataFolderLock::State::Unlocked && options.debug) {
    std::cerr << "the data folder cannot be locked: " << lock.problem() << "\n";
  }
  // The lock, the window and the game are destroyed in the reverse of this order, so the game goes
  // before the window it draws on, and the lock is let go last.
  zarvella::DesktopWindow window(options);
  if (!window.open(std::cerr)) return kCannotStart;
  // The content is moved into the game, so nothing after this line may read it.
  zarvella::GameRoot game(window.platform(), std::move(*content));
  return window.run(game);
}
