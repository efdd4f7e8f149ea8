// A power-loss model of the progress store, in the manner of SQLite's crash tests: whatever was
// written and not covered by a completed sync is, sector by sector, kept, dropped or torn. The
// store must then load a record that was once written, losing at most the saves made since the
// last checkpoint whose sync had completed. The checkpoints are synced off the frame, so the
// power may go while one is being written, or before the writer has begun the last one handed
// over: what that costs is counted and shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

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

// One run of saves and frame ends, FRAME apart, then the power goes. Checks what the store
// loads afterwards and returns how many frames were lost after their checkpoint was handed over.
int framesLostAtPowerLoss(std::mt19937& random, std::chrono::microseconds frame) {
  testing::TempFolder folder;
  testing::TempFolder crashed;  // the disk as the machine finds it when the power comes back
  std::string notice;
  Synced synced;
  int saves = 1 + int(random() % 60);
  std::vector<int> frameEnds;  // the last save of each frame whose checkpoint was handed over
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
      if (!frameEnds.empty()) std::this_thread::sleep_for(frame);
      store->checkpoint();
      frameEnds.push_back(save);
    }
  }
  // The power goes now, at the worst instant: just after a frame's end, the writer perhaps in
  // the middle of its checkpoint.
  // The disk is read while the writer is held at its next sync's notice, so that what counts
  // as synced and what stands on the disk belong to one instant: at most the one checkpoint in
  // hand since the last sync differs, never a later one that overwrote the synced slot.
  std::string syncedBytes;
  int syncedSave;
  std::string durableNow;
  {
    std::lock_guard lock(synced.mutex);
    syncedBytes = synced.bytes;
    syncedSave = synced.save;
    durableNow = fileBytes(ckpt);
  }
  writeBytes(crashed.path() / "zarvella.slots",
             afterPowerLoss(std::string(), fileBytes(store->slotsPath()), random));
  // The first checkpoint makes its file whole, syncs it and renames it into place: it is there
  // entire or not at all. Later ones write a slot of it in place.
  if (!syncedBytes.empty()) {
    writeBytes(crashed.path() / "zarvella.ckpt", afterPowerLoss(syncedBytes, durableNow, random));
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
  return int(
      std::count_if(frameEnds.begin(), frameEnds.end(), [&](int end) { return end > loaded; }));
}

// What the writer off the frame can lose is shown rather than held to a figure, since it
// depends on how long the disk takes to sync: the frames whose checkpoint was handed over and
// not yet synced when the power went.
void showLosses(const char* how, const std::map<int, int>& trialsByFramesLost) {
  std::printf(
      "power loss, frames %s: trials by frames lost after their checkpoint was handed over:", how);
  for (const auto& [frames, trials] : trialsByFramesLost)
    std::printf(" %d lost in %d;", frames, trials);
  std::printf("\n");
}

TEST(PowerLoss, TheStoreLoadsARecordOnceWrittenAndLosesOnlyWhatWasNotSynced) {
  std::mt19937 random(2026);
  std::map<int, int> closeTogether;
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    closeTogether[framesLostAtPowerLoss(random, std::chrono::microseconds(random() % 300))] += 1;
  }
  showLosses("0 to 0.3 ms apart", closeTogether);
  std::map<int, int> asInPlay;
  for (int trial = 0; trial < 16; ++trial) {
    SCOPED_TRACE(trial);
    asInPlay[framesLostAtPowerLoss(random, std::chrono::microseconds(16667))] += 1;
  }
  showLosses("16.7 ms apart as in play", asInPlay);
}

}  // namespace
}  // namespace zarvella
