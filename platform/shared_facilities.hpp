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

// What every platform keeps alike: the timers, the tweens, the random source and the content
// folder. A platform adds its progress stores, its frame loop and its own doors for the rest.
struct SharedFacilities {
  SharedFacilities(const std::filesystem::path& contentFolder, uint64_t seed);

  // The doors handed to the game: these facilities, the platform's stores, and its own doors.
  Platform platformWith(ProgressStores& stores, DebugLog& log, SoundPlayer& sound,
                        SystemServices& system, AddressOpener& opener, AdClient& ads,
                        GamesClient& games, Display& display);

  TimerQueue timers;
  TweenEngine tweens;
  SeededRandom random;
  DirContentSource content;
};

// The shared facilities of a platform whose saves and boards are files in a data folder (the
// desktop and the scenario runner): the progress stores, the local leaderboards, and the frame
// loop whose durability step checkpoints them.
struct FileBackedFacilities : SharedFacilities {
  FileBackedFacilities(const std::filesystem::path& contentFolder,
                       const std::filesystem::path& dataFolder, uint64_t seed);

  Platform platformWith(DebugLog& log, SoundPlayer& sound, SystemServices& system,
                        AddressOpener& opener, AdClient& ads, GamesClient& games,
                        Display& display) {
    return SharedFacilities::platformWith(stores, log, sound, system, opener, ads, games, display);
  }

  FileProgressStores stores;
  LocalLeaderboards leaderboards;
  FrameLoop loop;
};

}  // namespace zarvella
