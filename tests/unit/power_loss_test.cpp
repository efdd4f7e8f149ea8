// A power-loss model of the progress store, in the manner of SQLite's crash tests: whatever was
// written and not covered by a completed sync is, sector by sector, kept, dropped or torn. The
// store must then load a record that was once written, losing at most the saves made since the
// last durability step.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "file_bytes.hpp"
#include "platform/slot_store.hpp"
#include "power_loss_model.hpp"
#include "temp_folder.hpp"

namespace zarvella {
namespace {

using testing::afterPowerLoss;
using testing::fileBytes;
using testing::writeBytes;

StoreRecord recordFor(int save) {
  StoreRecord record;
  auto deck = std::make_shared<NumberList>();
  for (int i = 0; i < 200 - save % 200; ++i) deck->push_back((i * 13 + save) % 200 + 1);
  record.put("storedmyArray", deck);
  record.put("storedLevel", double(save));
  return record;
}

TEST(PowerLoss, TheStoreLoadsARecordOnceWrittenAndLosesAtMostOneFramesSaves) {
  std::mt19937 random(2026);
  for (int trial = 0; trial < 300; ++trial) {
    testing::TempFolder folder;
    testing::TempFolder crashed;  // the disk as the machine finds it when the power comes back
    std::string notice;
    int lastDurable = 0;
    std::string durableBytes;  // the checkpoint file as its last completed sync left it
    int saves = 1 + int(random() % 60);
    {
      auto store = SlotFileStore::open(folder.path(), "zarvella", notice);
      for (int save = 1; save <= saves; ++save) {
        store->record() = recordFor(save);
        store->save();
        if (random() % 5 == 0) {  // the end of a frame
          store->checkpoint();
          lastDurable = save;
          durableBytes = fileBytes(store->checkpointPath());
        }
      }
      // The power goes now, half the time in the middle of one more checkpoint's write.
      if (random() % 2 == 0) store->checkpoint();
      std::string durableNow = fileBytes(store->checkpointPath());
      writeBytes(crashed.path() / "zarvella.slots",
                 afterPowerLoss(std::string(), fileBytes(store->slotsPath()), random));
      // The first checkpoint makes its file whole, syncs it and renames it into place: it is
      // there entire or not at all. Later ones write a slot of it in place.
      if (!durableBytes.empty()) {
        writeBytes(crashed.path() / "zarvella.ckpt",
                   afterPowerLoss(durableBytes, durableNow, random));
      } else if (!durableNow.empty() && random() % 2 == 0) {
        writeBytes(crashed.path() / "zarvella.ckpt", durableNow);
      }
    }
    auto reopened = SlotFileStore::open(crashed.path(), "zarvella", notice);
    const StoreValue* level = reopened->record().find("storedLevel");
    if (!level) {
      // Only a store that never reached a durability step may come back empty.
      EXPECT_EQ(lastDurable, 0) << "trial " << trial << ": " << notice;
      continue;
    }
    int loaded = int(std::get<double>(*level));
    EXPECT_GE(loaded, lastDurable) << "trial " << trial;
    EXPECT_LE(loaded, saves) << "trial " << trial;
    EXPECT_TRUE(sameContent(reopened->record(), recordFor(loaded))) << "trial " << trial;
  }
}

}  // namespace
}  // namespace zarvella
