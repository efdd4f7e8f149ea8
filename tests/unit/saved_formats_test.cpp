// Files that players already have on their devices, written by the game's first store and
// leaderboards code (tests/unit/fixtures): every later version must read them as they were.

#include <gtest/gtest.h>

#include <filesystem>

#include "file_bytes.hpp"
#include "platform/local_leaderboards.hpp"
#include "platform/slot_store.hpp"
#include "seam/store_record.hpp"
#include "temp_folder.hpp"

namespace zarvella {
namespace {

const std::filesystem::path kFixtures = ZARVELLA_FIXTURE_DIR;

// The game's record after K saves, as the fixtures were made.
StoreRecord gameRecord(int k) {
  StoreRecord record;
  auto deck = std::make_shared<NumberList>();
  for (int i = 0; i < 200 - k; ++i) deck->push_back((i * 37 + k) % 200 + 1);
  record.put("storedmyArray", deck);
  record.put("storedLevel", double(k));
  record.put("storedREALscore", 350.0 * k - 100);
  record.put("storedfinal_score", 0.0);
  record.put("storedrategamenow", 1.0);
  record.put("storedrandomGen", double((k * 11) % 200 + 1));
  return record;
}

StoreRecord oddRecord() {
  StoreRecord record = gameRecord(17);
  record.put("storedREALscore", -350.0);
  record.put("storedrategamenow", -0.0);
  record.put("odd", std::make_shared<NumberList>(NumberList{-1, 2147483647, -2147483647 - 1, 0}));
  record.put("empty", std::make_shared<NumberList>());
  return record;
}

TEST(SavedFormats, ARecordOfTheFirstFormatDecodesAndEncodesToTheSameBytes) {
  std::string bytes = testing::fileBytes(kFixtures / "record-v1.bin");
  ASSERT_EQ(bytes.size(), 918u);
  Expected<StoreRecord> decoded = decodeRecord(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_TRUE(sameContent(*decoded, oddRecord()));
  EXPECT_EQ(encodeRecord(oddRecord()), bytes);
  std::string reused = "left over from a longer record, to be replaced whole";
  reused.append(2000, 'x');
  encodeRecordInto(oddRecord(), reused);
  EXPECT_EQ(reused, bytes);
}

TEST(SavedFormats, AStoreOfTheFirstFormatOpensAtItsNewestRecordAndSavesOn) {
  testing::TempFolder folder;
  std::filesystem::copy(kFixtures / "store", folder.path());
  std::string notice;
  {
    auto store = SlotFileStore::open(folder.path(), "zarvella", notice);
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(sameContent(store->record(), gameRecord(12)));
    store->record() = gameRecord(13);
    store->save();
  }
  auto again = SlotFileStore::open(folder.path(), "zarvella", notice);
  EXPECT_TRUE(sameContent(again->record(), gameRecord(13)));
  // The checkpoint alone, as a power loss could leave it, holds the ninth.
  std::filesystem::create_directory(folder.path() / "ckpt-only");
  std::filesystem::copy(kFixtures / "store/zarvella.ckpt", folder.path() / "ckpt-only");
  auto fromCheckpoint = SlotFileStore::open(folder.path() / "ckpt-only", "zarvella", notice);
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(sameContent(fromCheckpoint->record(), gameRecord(9)));
}

TEST(SavedFormats, LeaderboardsOfTheFirstFormatLoad) {
  testing::TempFolder folder;
  std::filesystem::copy(kFixtures / "leaderboards.txt", folder.path());
  for (int run = 0; run < 2; ++run) {  // read from the first file, then from the one it moved to
    LocalLeaderboards boards(folder.path());
    EXPECT_EQ(boards.notice(), "");
    ASSERT_EQ(boards.boards().size(), 2u);
    EXPECT_EQ(boards.boards().at("zarvella-streak").score, 3);
    EXPECT_EQ(boards.boards().at("zarvella-streak").reachedMs, 14020);
    EXPECT_EQ(boards.boards().at("zarvella-total-score").score, 740);
    EXPECT_EQ(boards.boards().at("zarvella-total-score").reachedMs, 8300);
    boards.writeChanges();
    EXPECT_TRUE(std::filesystem::exists(boards.slotsPath()));
  }
  std::filesystem::remove(folder.path() / "leaderboards.txt");
  EXPECT_EQ(LocalLeaderboards(folder.path()).boards().size(), 2u);
}

}  // namespace
}  // namespace zarvella
