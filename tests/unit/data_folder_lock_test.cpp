// One game per saved progress: the data folder's lock, taken and refused across real processes,
// since the system keeps such a lock per process and drops it when the process dies.

#include "platform/data_folder_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "temp_folder.hpp"

namespace zarvella {
namespace {

using testing::TempFolder;

// A process that takes the lock (and, when asked, starts a long-lived child of its own, as the
// game starts a web browser), tells whether it got it, and waits to be killed.
class OtherGame {
 public:
  OtherGame(const std::filesystem::path& folder, bool withChild) {
    int report[2];
    if (::pipe(report) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::close(report[0]);
      DataFolderLock lock(folder);
      if (withChild && ::fork() == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      char held = lock.state() == DataFolderLock::State::Held ? 'y' : 'n';
      (void)!::write(report[1], &held, 1);
      for (;;) ::pause();
    }
    ::close(report[1]);
    group_ = pid_;
    char held = 0;
    held_ = ::read(report[0], &held, 1) == 1 && held == 'y';
    ::close(report[0]);
  }
  ~OtherGame() {
    kill();
    ::kill(-group_, SIGKILL);
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  pid_t pid() const { return pid_; }
  bool held() const { return held_; }
  // Whether anything the game started still runs.
  bool childAlive() const { return ::kill(-group_, 0) == 0; }

 private:
  pid_t pid_ = -1;
  pid_t group_ = -1;
  bool held_ = false;
};

TEST(DataFolderLock, FirstStartTakesTheFolderEvenOneNotMadeYet) {
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "Zarvella" / "zarvella";
  DataFolderLock lock(folder);
  EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
  EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::kFileName));
}

TEST(DataFolderLock, ALockFileLeftBehindNeverBlocks) {
  TempFolder temp;
  std::ofstream(temp.path() / DataFolderLock::kFileName) << "12345\nleft by a game that crashed\n";
  DataFolderLock lock(temp.path());
  EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, ASecondGameIsRefusedAndToldWhoHoldsIt) {
  TempFolder temp;
  OtherGame first(temp.path(), false);
  ASSERT_TRUE(first.held());
  DataFolderLock second(temp.path());
  EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
  EXPECT_EQ(second.holder(), first.pid());
}

TEST(DataFolderLock, AKilledGameFreesTheFolderAtOnceThoughItsChildLivesOn) {
  for (bool withChild : {false, true}) {
    SCOPED_TRACE(withChild ? "the killed game had started a child" : "no child");
    TempFolder temp;
    OtherGame first(temp.path(), withChild);
    ASSERT_TRUE(first.held());
    first.kill();
    EXPECT_EQ(first.childAlive(), withChild);
    DataFolderLock again(temp.path());
    EXPECT_EQ(again.state(), DataFolderLock::State::Held);
  }
}

TEST(DataFolderLock, AGameThatEndsFreesTheFolder) {
  TempFolder temp;
  { DataFolderLock first(temp.path()); }
  OtherGame next(temp.path(), false);
  EXPECT_TRUE(next.held());
}

TEST(DataFolderLock, AFolderThatCannotHoldALockIsToldNotBusy) {
  TempFolder temp;
  std::ofstream(temp.path() / "a-file") << "not a folder";
  DataFolderLock lock(temp.path() / "a-file");
  EXPECT_EQ(lock.state(), DataFolderLock::State::Unlocked);
  EXPECT_NE(lock.problem().find("a-file/zarvella.lock"), std::string::npos) << lock.problem();
}

}  // namespace
}  // namespace zarvella
