// Kills the game at random instants of the 1200 ms after a right answer, over and over, and
// checks after each kill that the saved progress is whole: either as it was before the tap (the
// same level, question and score) or as it is after the level step (the next level, the points
// added), never the next question at the old level with the answered one used up. The game runs
// on the scenario runner's platform with its real progress store in a data folder; the kill comes
// from outside, at a random instant of the game's clock.

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/slot_store.hpp"

namespace {

using namespace zarvella;
namespace fs = std::filesystem;

constexpr int kWindowMs = 1200;
constexpr uint64_t kSeed = 20261225;

// What a playing child shares with the test: how far its clock has gone since the right tap.
struct Shared {
  std::atomic<int> msSinceTap{-1};
};

// The game on the runner's platform, its progress in the folder, at the game screen.
struct Game {
  explicit Game(const fs::path& folder, const GameContent& content) {
    HeadlessOptions options;
    options.contentFolder = ZARVELLA_CONTENT_DIR;
    options.dataFolder = folder;
    options.seed = kSeed;
    headless = std::make_unique<HeadlessPlatform>(options);
    game = std::make_unique<GameRoot>(headless->platform(), content);
    headless->attach(*game);
    game->start();
    game->enterScreen(ScreenId::Titlescreen);
    game->enterScreen(ScreenId::GAME);
  }
  void tap(std::initializer_list<std::string_view> path) {
    Element* element = game->findOnScreen(path);
    if (!element) std::_Exit(4);
    auto [x, y] = stageCentre(*element);
    headless->tap(x, y);
  }
  std::unique_ptr<HeadlessPlatform> headless;
  std::unique_ptr<GameRoot> game;
};

// Runs the action in a child process that ends normally, and waits for it.
template <typename Action>
bool inChild(Action action) {
  pid_t child = ::fork();
  if (child == 0) {
    action();
    std::exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

StoreRecord saved(const fs::path& folder) {
  Expected<StoreRecord> record = SlotFileStore::peek(folder, "zarvella");
  if (!record) {
    std::fprintf(stderr, "%s: %s\n", folder.c_str(), record.error().c_str());
    return {};
  }
  return std::move(*record);
}

std::string describe(const StoreRecord& record) {
  std::string text;
  for (const auto& [key, value] : record.entries()) {
    if (const double* number = std::get_if<double>(&value)) {
      text += " " + key + "=" + std::to_string(int64_t(*number));
    } else {
      text += " " + key + "=[" + std::to_string(std::get<1>(value)->size()) + " questions]";
    }
  }
  return text;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
  fs::remove(to / "zarvella.lock");
}

}  // namespace

int main(int argc, char** argv) {
  int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string pattern = (fs::temp_directory_path() / "zarvella-answer-kill-XXXXXX").string();
  fs::path work = ::mkdtemp(pattern.data());
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  Expected<GameContent> content = loadContent(source);
  if (!content) {
    std::fprintf(stderr, "%s\n", content.error().c_str());
    return 2;
  }

  // A game under way: two levels played, the third one's question on the screen.
  fs::path base = work / "base";
  bool played = inChild([&] {
    Game game(base, *content);
    game.headless->advanceMs(100);
    game.tap({"TUTORIAL", "tut1", "close_tutorial1"});
    for (int level = 0; level < 2; ++level) {
      game.tap({"variante", "varianta_corecta"});
      game.headless->advanceMs(4200);
      game.tap({"greatJob", "next_photo"});
      game.headless->advanceMs(100);
    }
  });
  StoreRecord before = saved(base);
  // The same game answered rightly once more, with the level step done.
  fs::path done = work / "after";
  copyFolder(base, done);
  played = played && inChild([&] {
             Game game(done, *content);
             game.tap({"variante", "varianta_corecta"});
             game.headless->advanceMs(kWindowMs);
           });
  StoreRecord after = saved(done);
  if (!played || before.empty() || after.empty() || sameContent(before, after)) {
    std::fprintf(stderr, "the game could not be played to its two states\n");
    return 2;
  }
  std::printf("before the tap:%s\n", describe(before).c_str());
  std::printf("after the level step:%s\n", describe(after).c_str());

  auto* shared = static_cast<Shared*>(
      ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> instant(0, kWindowMs);
  int asBefore = 0, asAfter = 0, broken = 0;
  fs::path folder = work / "killed";
  for (int i = 0; i < kills; ++i) {
    copyFolder(base, folder);
    new (shared) Shared;
    int killAt = instant(random);
    pid_t child = ::fork();
    if (child == 0) {
      Game game(folder, *content);
      game.tap({"variante", "varianta_corecta"});
      shared->msSinceTap = 0;
      for (int ms = 1;; ++ms) {
        if (ms <= kWindowMs + 100) game.headless->advanceMs(1);
        shared->msSinceTap = ms;
      }
    }
    while (shared->msSinceTap.load() < killAt) {
      int status = 0;
      if (::waitpid(child, &status, WNOHANG) == child) break;  // it died by itself
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    StoreRecord restarted = saved(folder);
    if (sameContent(restarted, before)) {
      ++asBefore;
    } else if (sameContent(restarted, after)) {
      ++asAfter;
    } else {
      ++broken;
      std::fprintf(stderr, "kill %d at %d ms after the right tap left:%s\n", i, killAt,
                   describe(restarted).c_str());
    }
  }
  fs::remove_all(work);
  std::printf(
      "%d kills in the %d ms after a right tap: %d left the progress as before the tap, "
      "%d as after the level step, %d anything else\n",
      kills, kWindowMs, asBefore, asAfter, broken);
  std::printf("%d passed, %d failed\n", asBefore + asAfter, broken);
  return broken == 0 && asBefore > 0 && asAfter > 0 ? 0 : 1;
}
