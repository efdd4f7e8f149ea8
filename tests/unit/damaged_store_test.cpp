// Damaged and hostile saves: each gives one debug line, keeps the file aside where the game could
// not use it, and the game starts afresh and plays on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "core/deck.hpp"
#include "file_bytes.hpp"
#include "game_fixture.hpp"
#include "platform/crc32.hpp"

namespace zarvella {
namespace {

using testing::fileBytes;

using testing::GameFixture;

// The six keys as a first start writes them, changed by `edit`.
StoreRecord savedRecord(const std::function<void(StoreRecord&)>& edit) {
  // Builds a record that the game would accept if edit did nothing. The deck is made anew on each
  // call, so an edit that changes it in place cannot leak into the next case.
  StoreRecord record;
  auto deck = std::make_shared<NumberList>(freshDeck());
  // Leaves 199 numbers in the deck, and storedrandomGen below names the one taken out. The two
  // must agree: a pending question that still stands in the deck is one of the faults tested here.
  deck->erase(deck->begin() + 16);  // 17 is pending
  record.put("storedmyArray", deck);
  record.put("storedLevel", 1.0);
  record.put("storedREALscore", 400.0);
  record.put("storedfinal_score", 0.0);
  record.put("storedrategamenow", 1.0);
  record.put("storedrandomGen", 17.0);
  // Runs last, so that it can overwrite or alter what was put in above.
  edit(record);
  return record;
}

class DamagedStore : public GameFixture {
 protected:
  void SetUp() override {}  // each case lays its own files first

  // Saves through the real store, so the file has correct framing and checksums and only the
  // values in it can be at fault.
  void writeRecord(const StoreRecord& record) {
    game_.reset();
    headless_.reset();  // the last run's store would write its checkpoint over this one
    std::string notice;
    auto store = SlotFileStore::open(data_.path(), "zarvella", notice);
    store->record() = record;
    store->save();
  }

  // Starts the game on what lies in the data folder and checks that it started afresh.
  void expectFreshStartKeepingAside(const std::string& reason) {
    // From here on the game reads the files as the case left them, so they must be complete before
    // this call.
    startGame();
    game_->enterScreen(ScreenId::Titlescreen);
    std::vector<std::string> log = logLines();
    // Exactly one line: the reason, and the name under which the file was kept, must come together
    // in it.
    ASSERT_EQ(log.size(), 1u) << reason;
    EXPECT_NE(log[0].find("could not be used"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(reason), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("kept aside as"), std::string::npos) << log[0];
    // The fresh start writes its six keys, one save for each.
    EXPECT_EQ(count("save"), 6u);
    EXPECT_EQ(game_->progress.gamelevel, 0);
    EXPECT_EQ(game_->progress.myArray->size(), 200u);
    // And it plays on: the intro answered saves the new game.
    game_->enterScreen(ScreenId::GAME);
    // Draws the first question out of the full deck, which takes it from 200 to 199.
    game_->shufflearray(PointerEvent{});
    EXPECT_EQ(game_->progress.myArray->size(), 199u);
  }
};

TEST_F(DamagedStore, ValuesNoGameSavesAreKeptAsideAndNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* reason;
    std::function<void(StoreRecord&)> edit;
  };
  // The base deck has 199 numbers, so adding a second 5 or a 201 brings it to exactly 200 and the
  // reason given must be the bad number, not the size. The list of 100000 sevens breaks both
  // rules, and there the size must be named. Pending question 5 is wrong because only 17 was taken
  // out of the deck.
  const Case cases[] = {
      {"holds 5 twice",
       [](StoreRecord& r) { std::get<1>(*r.find("storedmyArray"))->push_back(5); }},
      {"holds 201, not a question",
       [](StoreRecord& r) { std::get<1>(*r.find("storedmyArray"))->push_back(201); }},
      {"holds 0, not a question",
       [](StoreRecord& r) { std::get<1>(*r.find("storedmyArray"))->at(3) = 0; }},
      {"more than 200 questions",
       [](StoreRecord& r) { r.put("storedmyArray", std::make_shared<NumberList>(100000, 7)); }},
      {"storedLevel holds -3", [](StoreRecord& r) { r.put("storedLevel", -3.0); }},
      {"storedLevel holds 1e+300", [](StoreRecord& r) { r.put("storedLevel", 1e300); }},
      {"storedLevel holds 2.5", [](StoreRecord& r) { r.put("storedLevel", 2.5); }},
      {"storedREALscore holds NaN", [nan](StoreRecord& r) { r.put("storedREALscore", nan); }},
      {"storedrategamenow holds 7", [](StoreRecord& r) { r.put("storedrategamenow", 7.0); }},
      {"storedrandomGen holds 999", [](StoreRecord& r) { r.put("storedrandomGen", 999.0); }},
      {"pending question 5 still stands", [](StoreRecord& r) { r.put("storedrandomGen", 5.0); }},
      {"storedmyArray holds a number", [](StoreRecord& r) { r.put("storedmyArray", 3.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    game_.reset();
    // The old game and its store go before the folder is emptied; otherwise the store's closing
    // checkpoint could land among the new case's files.
    headless_.reset();
    std::filesystem::remove_all(data_.path());
    writeRecord(savedRecord(c.edit));
    expectFreshStartKeepingAside(c.reason);
    // The folder was emptied for this case, so the first number is free again.
    EXPECT_TRUE(std::filesystem::exists(data_.path() / "zarvella.slots.damaged-1"));
  }
}

TEST_F(DamagedStore, BrokenFilesAreKeptAsideUntouched) {
  writeRecord(savedRecord([](StoreRecord&) {}));
  // Taken once the store in writeRecord has been closed, so these are the bytes of a finished
  // save.
  std::string good = fileBytes(data_.path() / "zarvella.slots");
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "no intact record"},
      {"cut inside the first record", good.substr(0, 300), "no intact record"},
      {"noise", std::string(8192, '\x5a'), "no intact record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.reset();
    headless_.reset();
    std::filesystem::remove_all(data_.path());
    // remove_all took the folder itself as well, and an ofstream does not create folders.
    std::filesystem::create_directories(data_.path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the game starts.
    std::ofstream(data_.path() / "zarvella.slots", std::ios::binary) << c.bytes;
    expectFreshStartKeepingAside(c.reason);
    // The file kept aside must hold the same bytes, down to the empty file, so that nothing of the
    // player's save is lost.
    EXPECT_EQ(fileBytes(data_.path() / "zarvella.slots.damaged-1"), c.bytes);
  }
}

TEST_F(DamagedStore, EveryCutOfTheFileLoadsTheRecordOrStartsAfreshAndNeverCrashes) {
  writeRecord(savedRecord([](StoreRecord&) {}));
  std::filesystem::remove(data_.path() / "zarvella.ckpt");
  std::string good = fileBytes(data_.path() / "zarvella.slots");
  // Tries each length from 0 up to one byte short of the whole file, so a cut falls once at every
  // position, inside headers and values alike.
  for (size_t size = 0; size < good.size(); ++size) {
    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    std::ofstream(data_.path() / "zarvella.slots", std::ios::binary) << good.substr(0, size);
    std::string notice;
    auto store = SlotFileStore::open(data_.path(), "zarvella", notice);
    // A cut file may give the whole record or nothing. A record with some of its keys missing or
    // changed would fail here.
    EXPECT_TRUE(store->record().empty() ||
                sameContent(store->record(), savedRecord([](StoreRecord&) {})))
        << size;
  }
}

TEST_F(DamagedStore, AFlippedBitFallsBackToTheOtherIntactSave) {
  // The two saves differ only in storedLevel, which tells afterwards which of them was loaded.
  writeRecord(savedRecord([](StoreRecord& r) { r.put("storedLevel", 1.0); }));
  writeRecord(savedRecord([](StoreRecord& r) { r.put("storedLevel", 2.0); }));
  // Without the checkpoint, the slots are the only place a record can come from, so the fallback
  // between them is really what is tested.
  std::filesystem::remove(data_.path() / "zarvella.ckpt");
  std::filesystem::path slots = data_.path() / "zarvella.slots";
  std::string bytes = fileBytes(slots);
  // The second save went to the second slot: damage it.
  bytes[bytes.size() / 2 + 40] ^= 0x08;
  // Same length as before with a single bit changed, so the damage shows only in the content, not
  // in the size of the file.
  std::ofstream(slots, std::ios::binary | std::ios::trunc) << bytes;
  std::string notice;
  auto store = SlotFileStore::open(data_.path(), "zarvella", notice);
  const StoreValue* level = store->record().find("storedLevel");
  // Falling back to the older save is silent: the notice stays empty, and the level is 1, from the
  // first save, instead of 2.
  EXPECT_EQ(notice, "");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(std::get<double>(*level), 1.0);
}

TEST_F(DamagedStore, ADirectoryInTheFilesPlaceIsMovedAside) {
  // Creates the slot file's own name as a folder with something in it. Finding "inside" again
  // under the new name shows that the folder was moved whole, not deleted and replaced.
  std::filesystem::create_directories(data_.path() / "zarvella.slots" / "inside");
  expectFreshStartKeepingAside("is not a file");
  EXPECT_TRUE(std::filesystem::is_directory(data_.path() / "zarvella.slots.damaged-1" / "inside"));
}

// A data folder where nothing can be made: read-only for a player, immutable for root.
class LockedFolder {
 public:
  explicit LockedFolder(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder);
    // Permission bits do not stop root, so a run as root, as is common in containers, needs the
    // immutable flag instead.
    if (::geteuid() != 0) {
      std::filesystem::permissions(
          folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      locked_ = true;
      return;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // The present flags are read first and one bit is added, because the set call replaces the
    // whole set. File systems without these flags fail here, and locked_ stays false.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      locked_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  // Opens the folder up again, by the same branch as the constructor took, since a locked folder
  // could not be cleaned up. A lock declared in the test body is destroyed before the fixture's
  // TearDown runs.
  ~LockedFolder() {
    if (::geteuid() != 0) {
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
      return;
    }
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // Clears only the immutable bit and leaves the other flags as they were.
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool locked() const { return locked_; }

 private:
  std::filesystem::path folder_;
  bool locked_ = false;
};

TEST_F(DamagedStore, AFolderThatCannotBeWrittenPlaysOnInMemoryAndSaysSoOnce) {
  LockedFolder lock(data_.path());
  // Where the lock did not take, saving would succeed and the expected notice would never come, so
  // the case is skipped.
  if (!lock.locked()) GTEST_SKIP() << "this file system cannot lock a folder";
  startGame();
  game_->enterScreen(ScreenId::Titlescreen);
  game_->enterScreen(ScreenId::GAME);
  game_->shufflearray(PointerEvent{});
  std::vector<std::string> log = logLines();
  // The start and the answered intro both have something to save, yet the notice may appear only
  // once. Other log lines are allowed, which is why matches are counted instead of the size of the
  // log.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) {
                            return line.find("playing on with the progress in memory") !=
                                   std::string::npos;
                          }),
            1);
  EXPECT_EQ(game_->progress.gamelevel, 0);
  EXPECT_EQ(game_->progress.myArray->size(), 199u);  // it plays on
}

}  // namespace
}  // namespace zarvella
