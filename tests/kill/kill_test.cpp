// Kills a saving process at random instants, thousands of times, and checks after each kill that
// the progress store loads, that no save which had returned is lost, and that the record is the
// very one written by that save; and that the leaderboards, written at each frame's end, load
// as at least the boards of the last frame that ended.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/frame_loop.hpp"
#include "platform/local_leaderboards.hpp"
#include "platform/shared_facilities.hpp"
#include "platform/slot_store.hpp"

namespace {

using zarvella::LocalLeaderboards;
using zarvella::NumberList;
using zarvella::SlotFileStore;
using zarvella::StoreRecord;

// The record that save number k writes: every key of the game, the deck a different list each time.
StoreRecord recordFor(int64_t k) {
  StoreRecord record;
  auto deck = std::make_shared<NumberList>();
  size_t left = 200 - static_cast<size_t>(k % 200);
  for (size_t i = 0; i < left; ++i) deck->push_back(static_cast<int32_t>((i * 7 + k) % 200 + 1));
  record.put("storedmyArray", deck);
  record.put("storedLevel", static_cast<double>(k));
  record.put("storedREALscore", static_cast<double>(k * 10 % 100000));
  record.put("storedfinal_score", 0.0);
  record.put("storedrategamenow", static_cast<double>(1 + k % 2));
  record.put("storedrandomGen", static_cast<double>(k % 201));
  return record;
}

int64_t savedSequence(zarvella::ProgressStore& store) {
  const zarvella::StoreValue* value = store.record().find("storedLevel");
  return value ? static_cast<int64_t>(std::get<double>(*value)) : 0;
}

// The best streak on the boards: frame f of the saving process submits f.
int64_t bestStreak(const LocalLeaderboards& boards) {
  auto found = boards.boards().find("zarvella-streak");
  return found == boards.boards().end() ? 0 : static_cast<int64_t>(found->second.score);
}

// Many boards, so that a kill finds their write under way now and then.
void submitFrame(LocalLeaderboards& boards, int64_t frame) {
  boards.submit("zarvella-streak", static_cast<double>(frame), frame);
  for (int board = 0; board < 40; ++board) {
    boards.submit("zarvella-board-" + std::to_string(board),
                  static_cast<double>(frame * 40 + board), frame);
  }
}

// What the saving process tells after each save: the save, and the last frame that ended.
struct Report {
  int64_t save;
  int64_t frameEnded;
};

// The game's saving side as the platform drives it: saves into the store, scores to the boards,
// and every 16 saves the end of a frame with its durability step.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int reportFd) {
  zarvella::TimerQueue timers;
  zarvella::TweenEngine tweens;
  zarvella::FileProgressStores stores(folder);
  LocalLeaderboards boards(folder);
  zarvella::FrameLoop loop = zarvella::fileBackedFrameLoop(timers, tweens, stores, boards);
  zarvella::ProgressStore* store = stores.open("zarvella").store;
  int64_t frame = bestStreak(boards);
  for (int64_t k = savedSequence(*store) + 1;; ++k) {
    store->record() = recordFor(k);
    store->save();
    if (k % 16 == 0) {
      submitFrame(boards, ++frame);
      loop.runFrame(frame * 16667);
    }
    Report report{k, frame};
    if (::write(reportFd, &report, sizeof report) != sizeof report) ::_exit(3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int kills = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvella-kill-XXXXXX").string();
  std::filesystem::path folder = ::mkdtemp(pattern.data());
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause(0, 3000);
  int failures = 0;
  int checks = 0;
  int64_t lastReturned = 0;
  int64_t lastFrameEnded = 0;
  for (int i = 0; i < kills && failures == 0; ++i) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 2;
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(pause(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Report reported{};
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
      lastReturned = std::max(lastReturned, reported.save);
      lastFrameEnded = std::max(lastFrameEnded, reported.frameEnded);
    }
    ::close(pipeFds[0]);

    std::string notice;
    auto store = SlotFileStore::open(folder, "zarvella", notice);
    int64_t loaded = savedSequence(*store);
    bool intact = notice.empty() &&
                  (loaded == 0 || zarvella::sameContent(store->record(), recordFor(loaded)));
    if (!intact || loaded < lastReturned || loaded > lastReturned + 1) {
      std::fprintf(stderr, "kill %d: loaded save %lld after save %lld had returned%s%s\n", i,
                   static_cast<long long>(loaded), static_cast<long long>(lastReturned),
                   notice.empty() ? "" : "; ", notice.c_str());
      ++failures;
    }
    lastReturned = loaded;
    ++checks;

    LocalLeaderboards boards(folder);
    int64_t best = bestStreak(boards);
    if (!boards.notice().empty() || best < lastFrameEnded || best > lastFrameEnded + 1) {
      std::fprintf(stderr, "kill %d: boards of frame %lld after frame %lld had ended%s%s\n", i,
                   static_cast<long long>(best), static_cast<long long>(lastFrameEnded),
                   boards.notice().empty() ? "" : "; ", boards.notice().c_str());
      ++failures;
    }
    lastFrameEnded = best;
  }
  std::filesystem::remove_all(folder);
  std::printf("%lld saves over %d kills; every kill left the last returned save or the next\n",
              static_cast<long long>(lastReturned), kills);
  std::printf("%lld frames of boards; every kill left those of the last ended frame or the next\n",
              static_cast<long long>(lastFrameEnded));
  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
