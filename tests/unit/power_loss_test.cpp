// A power-loss model of the progress store, in the manner of SQLite's crash tests: whatever was
// written and not covered by a completed sync is, sector by sector, kept, dropped or torn. The
// store must then load a record that was once written, losing at most the saves made since the
// last checkpoint whose sync had completed. The checkpoints are synced off the frame, so the
// power may go while one is being written, or before the writer has begun the last one handed
// over: what that costs is counted and shown.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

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

// What the checkpoint writer had synced when the power went: the checkpoint file as that sync
// left it, and the save it held. Noted on the writer's thread after each sync.
struct Synced {
  std::mutex mutex;
  std::string bytes;
  int save = 0;
};

TEST(PowerLoss, TheStoreLoadsARecordOnceWrittenAndLosesOnlyWhatWasNotSynced) {
  std::mt19937 random(2026);
  std::map<int, int> lostFrames;  // trials by the number of frames they lost
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    testing::TempFolder folder;
    testing::TempFolder crashed;  // the disk as the machine finds it when the power comes back
    std::string notice;
    Synced synced;
    int saves = 1 + int(random() % 60);
    int checkpointsHandedOver = 0;
    std::map<int, int> checkpointOfSave;  // the number of the checkpoint that held each save
    {
      auto store = SlotFileStore::open(folder.path(), "zarvella", notice);
      std::filesystem::path ckpt = store->checkpointPath();
      // Each save is generation k of a fresh store, so a synced generation names its save.
      store->setCheckpointObserver([&](uint64_t generation) {
        std::lock_guard lock(synced.mutex);
        synced.bytes = fileBytes(ckpt);
        synced.save = int(generation);
      });
      for (int save = 1; save <= saves; ++save) {
        store->record() = recordFor(save);
        store->save();
        if (random() % 5 == 0) {  // the end of a frame
          store->checkpoint();
          checkpointOfSave[save] = ++checkpointsHandedOver;
        }
        if (random() % 8 == 0)
          std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
      }
      // The power goes now, the writer perhaps in the middle of a checkpoint.
      std::string syncedBytes;
      int syncedSave;
      {
        std::lock_guard lock(synced.mutex);
        syncedBytes = synced.bytes;
        syncedSave = synced.save;
      }
      std::string durableNow = fileBytes(store->checkpointPath());
      writeBytes(crashed.path() / "zarvella.slots",
                 afterPowerLoss(std::string(), fileBytes(store->slotsPath()), random));
      // The first checkpoint makes its file whole, syncs it and renames it into place: it is
      // there entire or not at all. Later ones write a slot of it in place.
      if (!syncedBytes.empty()) {
        writeBytes(crashed.path() / "zarvella.ckpt",
                   afterPowerLoss(syncedBytes, durableNow, random));
      } else if (!durableNow.empty() && random() % 2 == 0) {
        writeBytes(crashed.path() / "zarvella.ckpt", durableNow);
      }
      store->setCheckpointObserver(nullptr);
      auto reopened = SlotFileStore::open(crashed.path(), "zarvella", notice);
      const StoreValue* level = reopened->record().find("storedLevel");
      int loaded = level ? int(std::get<double>(*level)) : 0;
      // Only a store that never had a checkpoint synced may come back empty.
      EXPECT_TRUE(level || syncedSave == 0) << notice;
      EXPECT_GE(loaded, syncedSave);
      EXPECT_LE(loaded, saves);
      if (level) {
        EXPECT_TRUE(sameContent(reopened->record(), recordFor(loaded)));
      }
      // Frames whose checkpoint had been handed over and yet were lost.
      int lost = 0;
      for (const auto& [save, checkpoint] : checkpointOfSave) lost += save > loaded ? 1 : 0;
      lostFrames[lost] += 1;
    }
  }
  // What the writer off the frame can lose, shown rather than held to a figure, since it
  // depends on how long the disk takes to sync: the frames whose checkpoint was handed over
  // and not yet synced when the power went, most often none or the last one.
  std::printf("power loss: frames lost after their checkpoint was handed over:");
  for (const auto& [frames, trials] : lostFrames) std::printf(" %d in %d trials;", frames, trials);
  std::printf("\n");
}

}  // namespace
}  // namespace zarvella
