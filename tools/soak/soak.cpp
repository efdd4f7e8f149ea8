// zarvella-soak: plays the game headless for a long stretch of virtual time with random taps
// anywhere on the stage, random back keys, trips to the background and back, and checks the
// game's invariants after every event. The guard's quit counts as the player starting the app
// again on the same saves, which must resume exactly what was last saved.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/dir_content.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/slot_store.hpp"

namespace {

using namespace zarvella;

class Soak {
 public:
  Soak(std::filesystem::path data, uint64_t seed) : data_(std::move(data)), random_(seed) {}

  bool run(long events) {
    launch();
    for (long event = 0; event < events; ++event) {
      act();
      if (headless_->quitRequested()) {
        ++quits_;
        relaunch();
      }
      if (!check(event)) return false;
    }
    return true;
  }

  void report(long events) const {
    std::printf("%ld events, %ld levels answered, %ld quits and new starts, %ld restarts\n", events,
                levels_, quits_, restarts_);
  }

 private:
  void launch() {
    game_.reset();
    headless_.reset();
    HeadlessOptions options;
    options.contentFolder = ZARVELLA_CONTENT_DIR;
    options.dataFolder = data_;
    options.seed = random_();
    headless_ = std::make_unique<HeadlessPlatform>(options);
    DirContentSource source(options.contentFolder);
    Expected<GameContent> content = loadContent(source);
    if (!content) {
      std::fprintf(stderr, "%s\n", content.error().c_str());
      std::exit(2);
    }
    game_ = std::make_unique<GameRoot>(headless_->platform(), std::move(*content));
    headless_->attach(*game_);
    game_->start();
    headless_->advanceMs(600);  // through the splash to the title
  }

  // A new start of the app on the saves the quit left: it must resume them exactly.
  void relaunch() {
    Expected<StoreRecord> saved = SlotFileStore::peek(data_, "zarvella");
    launch();
    if (!saved || saved->empty()) return;
    const StoreRecord& record = *saved;
    auto number = [&](const char* key) { return std::get<double>(*record.find(key)); };
    bool same = number("storedLevel") == game_->progress.gamelevel &&
                number("storedREALscore") == game_->progress.REALscore &&
                number("storedrandomGen") == game_->progress.randomGen &&
                number("storedrategamenow") == game_->progress.rategamenow &&
                *std::get<1>(*record.find("storedmyArray")) == *game_->progress.myArray;
    if (!same) failure_ = "a new start did not resume what was last saved";
  }

  void act() {
    std::uniform_int_distribution<int> pick(0, 999);
    int choice = pick(random_);
    StageSize stage = game_->stageSize();
    std::uniform_real_distribution<double> x(0, stage.width), y(0, stage.height);
    double before = game_->progress.gamelevel;
    if (choice < 450) {
      headless_->tap(x(random_), y(random_));
    } else if (choice < 860) {
      tapSomeControl();
    } else if (choice < 930) {
      headless_->advanceMs(std::uniform_int_distribution<int>(0, 4500)(random_));
    } else if (choice < 950) {
      headless_->advanceFrames(std::uniform_int_distribution<int>(1, 10)(random_));
    } else if (choice < 965) {
      headless_->pressKey(Key::Back);
    } else if (choice < 975) {
      // Any other key, or one of the keys of play: they tap what they choose, as a finger does.
      std::uniform_int_distribution<int> key(int(Key::Other), int(Key::FocusRight));
      headless_->pressKey(Key(key(random_)));
    } else if (choice < 980) {
      headless_->sendToBackground();
    } else {
      headless_->bringToForeground();
    }
    if (game_->progress.gamelevel > before) ++levels_;
    if (game_->progress.gamelevel == 1 && before > 1) ++restarts_;
  }

  // A tap at the centre of a random element that shows, as a player aiming at a control would.
  void tapSomeControl() {
    std::vector<const Element*> shown;
    std::vector<const Element*> open;
    for (const auto& root : game_->stageRoots()) open.push_back(root.get());
    while (!open.empty()) {
      const Element* element = open.back();
      open.pop_back();
      if (!element->visible) continue;
      if (element->kind() == ElementKind::Button || element->kind() == ElementKind::OneShotClip) {
        shown.push_back(element);
      }
      for (const auto& child : element->children()) open.push_back(child.get());
    }
    if (shown.empty()) return;
    const Element* target =
        shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(random_)];
    auto [tx, ty] = stageCentre(*target);
    headless_->tap(tx, ty);
  }

  bool check(long event) {
    auto fail = [&](const std::string& what) {
      std::fprintf(stderr, "event %ld: %s\n", event, what.c_str());
      return false;
    };
    if (!failure_.empty()) return fail(failure_);
    std::set<int32_t> seen;
    for (int32_t number : *game_->progress.myArray) {
      if (number < 1 || number > 200) return fail("the deck holds " + std::to_string(number));
      if (!seen.insert(number).second)
        return fail("the deck holds " + std::to_string(number) + " twice");
    }
    if (game_->progress.randomGen != 0 && seen.count(game_->progress.randomGen)) {
      return fail("the pending question " + std::to_string(game_->progress.randomGen) +
                  " stands in the deck");
    }
    int32_t score = game_->level.levelscore;
    if (score % 10 != 0 || score < -350 || score > 550) {
      return fail("a level score of " + std::to_string(score));
    }
    Expected<StoreRecord> saved = SlotFileStore::peek(data_, "zarvella");
    if (!saved) return fail("the store does not load: " + saved.error());
    return true;
  }

  std::filesystem::path data_;
  std::mt19937_64 random_;
  std::unique_ptr<HeadlessPlatform> headless_;
  std::unique_ptr<GameRoot> game_;
  std::string failure_;
  long levels_ = 0;
  long quits_ = 0;
  long restarts_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long events = argc > 1 ? std::atol(argv[1]) : 100000;
  uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvella-soak-XXXXXX").string();
  std::filesystem::path data = ::mkdtemp(pattern.data());
  bool ok;
  {
    Soak soak(data, seed);
    ok = soak.run(events);
    soak.report(events);
  }
  std::filesystem::remove_all(data);
  std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
  return ok ? 0 : 1;
}
