#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/dir_content.hpp"
#include "platform/frame_loop.hpp"
#include "platform/local_leaderboards.hpp"
#include "platform/seeded_random.hpp"
#include "platform/slot_store.hpp"
#include "platform/timer_queue.hpp"
#include "platform/tween_engine.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// The frame loop of a platform whose saves and boards are files: the frame's durability step is
// the progress checkpoint and the boards' write.
FrameLoop fileBackedFrameLoop(TimerQueue& timers, TweenEngine& tweens, FileProgressStores& stores,
                              LocalLeaderboards& leaderboards);

// What every platform keeps alike: the timers, the tweens, the random source, the progress
// stores and the local leaderboards in the data folder, the content folder, and the frame loop
// that drives them in the one order. A platform adds its own doors for the rest.
struct SharedFacilities {
  SharedFacilities(const std::filesystem::path& contentFolder,
                   const std::filesystem::path& dataFolder, uint64_t seed);

  // The doors handed to the game: these facilities, and the platform's own for the rest.
  Platform platformWith(DebugLog& log, SoundPlayer& sound, SystemServices& system,
                        AddressOpener& opener, AdClient& ads, GamesClient& games, Display& display);

  TimerQueue timers;
  TweenEngine tweens;
  SeededRandom random;
  FileProgressStores stores;
  DirContentSource content;
  LocalLeaderboards leaderboards;
  FrameLoop loop;
};

}  // namespace zarvella
