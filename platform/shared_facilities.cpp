/*
 * Wires the facilities that platforms share, and for file-based platforms binds the stores and
 * boards to the frame loop through two callbacks, one handing over a frame's changes and one
 * calling makeDurable on both.
 */
#include "platform/shared_facilities.hpp"

namespace zarvella {

SharedFacilities::SharedFacilities(const std::filesystem::path& contentFolder, uint64_t seed)
    : random(seed), content(contentFolder) {}

// The base comes first, then the members in declaration order, so the loop's callbacks refer to
// stores and boards that exist before it and are destroyed after it.
FileBackedFacilities::FileBackedFacilities(const std::filesystem::path& contentFolder,
                                           const std::filesystem::path& dataFolder, uint64_t seed)
    : SharedFacilities(contentFolder, seed),
      stores(dataFolder),
      leaderboards(dataFolder),
      loop(fileBackedFrameLoop(timers, tweens, stores, leaderboards)) {}

FrameLoop fileBackedFrameLoop(TimerQueue& timers, TweenEngine& tweens, FileProgressStores& stores,
                              LocalLeaderboards& leaderboards) {
  return FrameLoop(
      timers, tweens,
      [&stores, &leaderboards] {
        stores.checkpointAll();
        leaderboards.writeChanges();
      },
      [&stores, &leaderboards] {
        stores.makeDurable();
        leaderboards.makeDurable();
      });
}

Platform SharedFacilities::platformWith(ProgressStores& stores, DebugLog& log, SoundPlayer& sound,
                                        SystemServices& system, AddressOpener& opener,
                                        AdClient& ads, GamesClient& games, Display& display) {
  return Platform{timers, tweens, random, stores, log,   content,
                  sound,  system, opener, ads,    games, display};
}

}  // namespace zarvella
