// Kills the game at random instants of the 1200 ms after a right answer, over and over, and
// checks after each kill that the saved progress is whole: either as it was before the tap (the
// same level, question and score) or as it is after the level step (the next level, the points
// added), never the next question at the old level with the answered one used up. The game runs
// on the scenario runner's platform with its real progress store in a data folder; the kill comes
// from outside, at a random instant of the game's clock: half the kills in the game's first answer
// since it started, half after a level played in the same run, whose end registers the answer's
// handlers again in another order.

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
  // A right answer and the level after it, as a player takes them.
  void playLevel() {
    tap({"variante", "varianta_corecta"});
    headless->advanceMs(4200);
    tap({"greatJob", "next_photo"});
    headless->advanceMs(100);
  }
  std::unique_ptr<HeadlessPlatform> headless;
  std::unique_ptr<GameRoot> game;
};

// What the saved progress may be after a kill: as before the right tap, or after its level step.
struct Outcomes {
  StoreRecord before;
  StoreRecord after;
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
    for (int level = 0; level < 2; ++level) game.playLevel();
  });
  // The two states of a right answer in the game's first answer of a run (cold) and after a level
  // played in the run (warm).
  Outcomes outcomes[2];
  for (int warm = 0; warm < 2; ++warm) {
    fs::path before = work / "before", after = work / "after";
    copyFolder(base, before);
    copyFolder(base, after);
    played = played && inChild([&] {
               Game game(before, *content);
               if (warm) game.playLevel();
             });
    played = played && inChild([&] {
               Game game(after, *content);
               if (warm) game.playLevel();
               game.tap({"variante", "varianta_corecta"});
               game.headless->advanceMs(kWindowMs);
             });
    outcomes[warm] = {saved(before), saved(after)};
    if (!played || outcomes[warm].before.empty() || outcomes[warm].after.empty() ||
        sameContent(outcomes[warm].before, outcomes[warm].after)) {
      std::fprintf(stderr, "the game could not be played to its two states\n");
      return 2;
    }
    std::printf("%s answer, before the tap:%s\n", warm ? "warm" : "cold",
                describe(outcomes[warm].before).c_str());
    std::printf("%s answer, after the level step:%s\n", warm ? "warm" : "cold",
                describe(outcomes[warm].after).c_str());
  }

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
    int warm = i % 2;
    pid_t child = ::fork();
    if (child == 0) {
      Game game(folder, *content);
      if (warm) game.playLevel();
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
    if (sameContent(restarted, outcomes[warm].before)) {
      ++asBefore;
    } else if (sameContent(restarted, outcomes[warm].after)) {
      ++asAfter;
    } else {
      ++broken;
      std::fprintf(stderr, "kill %d at %d ms after the %s right tap left:%s\n", i, killAt,
                   warm ? "warm" : "cold", describe(restarted).c_str());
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
