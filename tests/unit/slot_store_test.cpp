#include "platform/slot_store.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "file_bytes.hpp"
#include "platform/crc32.hpp"
#include "temp_folder.hpp"

namespace zarvella {
namespace {

using testing::fileBytes;
using testing::writeBytes;

using testing::TempFolder;

void putSequence(StoreRecord& record, double sequence, size_t deckSize = 200) {
  auto deck = std::make_shared<NumberList>();
  for (size_t i = 0; i < deckSize; ++i) deck->push_back(static_cast<int32_t>(i + 1));
  record.put("storedmyArray", deck);
  record.put("storedLevel", sequence);
}

double sequenceOf(SlotFileStore& store) {
  const StoreValue* value = store.record().find("storedLevel");
  return value ? std::get<double>(*value) : -1;
}

class SlotStore : public ::testing::Test {
 protected:
  std::unique_ptr<SlotFileStore> open() {
    notice.clear();
    return SlotFileStore::open(folder.path(), "zarvella", notice);
  }

  // Saves 1 to count without a checkpoint, leaving the store as a kill would.
  void saveWithoutCheckpoint(int count) {
    auto store = open();
    for (int i = 1; i <= count; ++i) {
      putSequence(store->record(), i);
      store->save();
    }
    // A killed process leaves no checkpoint: drop the store's pending one.
    std::filesystem::path slots = store->slotsPath();
    std::string bytes = fileBytes(slots);
    store.reset();
    std::filesystem::remove(folder.path() / "zarvella.ckpt");
    writeBytes(slots, bytes);
  }

  TempFolder folder;
  std::string notice;
};

double savedSequence(const std::filesystem::path& folder) {
  Expected<StoreRecord> saved = SlotFileStore::peek(folder, "zarvella");
  const StoreValue* value = saved ? saved->find("storedLevel") : nullptr;
  return value ? std::get<double>(*value) : -1;
}

// Held saves reach the disk together at the commit, in one write and through the checkpoint;
// dropped ones never do, and the record goes back to what the disk holds.
TEST_F(SlotStore, HeldSavesReachTheDiskTogetherOrNotAtAll) {
  auto store = open();
  putSequence(store->record(), 1);
  store->save();
  store->holdSaves();
  for (int i = 2; i <= 4; ++i) {
    putSequence(store->record(), i);
    store->save();
    store->checkpoint();  // the frame ends: nothing held is handed over
    EXPECT_EQ(savedSequence(folder.path()), 1) << "save " << i << " is held";
  }
  uint64_t generation = store->generation();
  store->commitSaves();
  EXPECT_EQ(store->generation(), generation + 1) << "the held saves are one write";
  EXPECT_EQ(savedSequence(folder.path()), 4);
  store->makeDurable();

  store->holdSaves();
  putSequence(store->record(), 5, 150);
  store->save();
  store->dropHeldSaves();
  EXPECT_EQ(sequenceOf(*store), 4);
  EXPECT_EQ(std::get<1>(*store->record().find("storedmyArray"))->size(), 200u);
  store->commitSaves();  // no hold: nothing to write
  store->makeDurable();
  store.reset();
  EXPECT_EQ(savedSequence(folder.path()), 4);
  EXPECT_EQ(sequenceOf(*open()), 4);
}

TEST_F(SlotStore, ReopeningGivesTheLastSave) {
  saveWithoutCheckpoint(5);
  auto store = open();
  EXPECT_EQ(notice, "");
  EXPECT_EQ(sequenceOf(*store), 5);
  EXPECT_EQ(std::get<1>(*store->record().find("storedmyArray"))->size(), 200u);
}

TEST_F(SlotStore, TornNewestSlotFallsBackToTheSaveBefore) {
  saveWithoutCheckpoint(6);  // 6 went to the second slot
  std::filesystem::path slots = folder.path() / "zarvella.slots";
  std::string bytes = fileBytes(slots);
  bytes[bytes.size() / 2 + 100] ^= 0x40;
  writeBytes(slots, bytes);
  auto store = open();
  EXPECT_EQ(notice, "");
  EXPECT_EQ(sequenceOf(*store), 5);
}

TEST_F(SlotStore, CheckpointStandsWhenTheSlotsAreLost) {
  {
    auto store = open();
    putSequence(store->record(), 7);
    store->save();
    store->checkpoint();
  }
  std::filesystem::remove(folder.path() / "zarvella.slots");
  auto store = open();
  EXPECT_EQ(sequenceOf(*store), 7);
}

TEST_F(SlotStore, RecordThatOutgrowsItsSlotsIsKept) {
  auto store = open();
  putSequence(store->record(), 3, 5000);
  store->save();
  putSequence(store->record(), 4, 6000);
  store->save();
  store.reset();
  store = open();
  EXPECT_EQ(sequenceOf(*store), 4);
  EXPECT_EQ(std::get<1>(*store->record().find("storedmyArray"))->size(), 6000u);
}

TEST_F(SlotStore, DamagedFilesAreKeptAsideNotOverwritten) {
  struct Case {
    const char* name;
    std::string slots;
  };
  for (const Case& c : {Case{"garbage", std::string(8192, 'x')}, Case{"empty", ""},
                        Case{"odd size", std::string(99, '\0')}}) {
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    writeBytes(folder.path() / "zarvella.slots", c.slots);
    auto store = open();
    EXPECT_NE(notice.find("kept aside as zarvella.slots.damaged-1"), std::string::npos)
        << c.name << ": " << notice;
    EXPECT_TRUE(store->record().empty()) << c.name;
    EXPECT_EQ(fileBytes(folder.path() / "zarvella.slots.damaged-1"), c.slots) << c.name;
    putSequence(store->record(), 1);
    store->save();
    store.reset();
    EXPECT_EQ(sequenceOf(*open()), 1) << c.name;
  }
}

TEST_F(SlotStore, AnotherFormatVersionIsKeptAsideAndNamed) {
  {
    auto store = open();
    putSequence(store->record(), 1);
    store->save();
  }
  // Rewrite the durable copy as a later version of the game would: another record version,
  // with an intact frame around it.
  std::filesystem::path checkpoint = folder.path() / "zarvella.ckpt";
  std::filesystem::remove(folder.path() / "zarvella.slots");
  std::string frame = fileBytes(checkpoint);
  size_t length = static_cast<unsigned char>(frame[12]) | static_cast<unsigned char>(frame[13])
                                                              << 8;
  frame[20 + 3] = 2;
  uint32_t crc = Crc32::of(frame.substr(20, length), Crc32::of(frame.substr(4, 12)));
  for (int i = 0; i < 4; ++i) frame[16 + i] = static_cast<char>(crc >> (8 * i));
  writeBytes(checkpoint, frame);
  auto store = open();
  EXPECT_NE(notice.find("unknown format version 2"), std::string::npos) << notice;
  EXPECT_NE(notice.find("zarvella.ckpt.damaged-1"), std::string::npos) << notice;
  EXPECT_EQ(fileBytes(folder.path() / "zarvella.ckpt.damaged-1"), frame);
  EXPECT_TRUE(store->record().empty());
}

TEST(Crc32, MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32::of("123456789"), 0xcbf43926u);
  EXPECT_EQ(Crc32::of("6789", Crc32::of("12345")), 0xcbf43926u);  // in pieces as in one
  EXPECT_EQ(Crc32::of(""), 0u);
}

TEST_F(SlotStore, SavesThatStopReachingTheDiskAreReportedOnce) {
  auto store = open();
  std::vector<std::string> reports;
  store->setReporter([&](const std::string& line) { reports.push_back(line); });
  putSequence(store->record(), 1);
  store->save();
  std::filesystem::remove_all(folder.path());  // the data folder is gone
  for (int i = 2; i < 5; ++i) {
    putSequence(store->record(), i, 5000);  // a larger record needs a new file
    store->save();
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("playing on with the progress in memory"), std::string::npos);
  EXPECT_EQ(sequenceOf(*store), 4);  // the game plays on with what it has
}

TEST_F(SlotStore, AFolderThatCannotBeMadePlaysOnInMemory) {
  writeBytes(folder.path() / "file", "x");
  std::string memoryNotice;
  auto store = SlotFileStore::open(folder.path() / "file" / "data", "zarvella", memoryNotice);
  EXPECT_NE(memoryNotice.find("in memory only"), std::string::npos);
  putSequence(store->record(), 1);
  store->save();  // goes nowhere, and says nothing more
  EXPECT_EQ(sequenceOf(*store), 1);
  EXPECT_FALSE(store->writable());
}

}  // namespace
}  // namespace zarvella
