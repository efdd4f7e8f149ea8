#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

#include "file_bytes.hpp"
#include "platform/local_leaderboards.hpp"
#include "power_loss_model.hpp"
#include "temp_folder.hpp"

namespace zarvella {
namespace {

using testing::fileBytes;
using testing::writeBytes;
using Boards = std::map<std::string, LocalLeaderboards::Best>;

bool sameBoards(const Boards& a, const Boards& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [name, best] : a) {
    auto found = b.find(name);
    if (found == b.end() || found->second.score != best.score ||
        found->second.reachedMs != best.reachedMs)
      return false;
  }
  return true;
}

TEST(LocalLeaderboards, KeepTheBestScoreWithItsTimeAcrossRuns) {
  testing::TempFolder folder;
  {
    LocalLeaderboards boards(folder.path());
    EXPECT_TRUE(boards.submit("zarvella-streak", 3, 1000));
    EXPECT_FALSE(boards.submit("zarvella-streak", 2, 2000));  // not a better score
    boards.writeChanges();
    EXPECT_TRUE(boards.submit("zarvella-total-score", 400, 3000));
    EXPECT_TRUE(boards.submit("zarvella-total-score", 800, 4000));
  }  // the end of the app writes what the last frame changed
  LocalLeaderboards again(folder.path());
  ASSERT_EQ(again.boards().size(), 2u);
  EXPECT_EQ(again.boards().at("zarvella-streak").score, 3);
  EXPECT_EQ(again.boards().at("zarvella-streak").reachedMs, 1000);
  EXPECT_EQ(again.boards().at("zarvella-total-score").score, 800);
  EXPECT_EQ(again.boards().at("zarvella-total-score").reachedMs, 4000);
  EXPECT_TRUE(again.notice().empty());
}

TEST(LocalLeaderboards, ASubmittedScoreReachesTheFileOnlyAtTheFramesEnd) {
  testing::TempFolder folder;
  LocalLeaderboards boards(folder.path());
  boards.submit("zarvella-streak", 1, 10);
  boards.submit("zarvella-streak", 2, 20);
  EXPECT_FALSE(std::filesystem::exists(boards.slotsPath()));
  boards.writeChanges();
  std::string afterFirst = fileBytes(boards.slotsPath());
  EXPECT_EQ(LocalLeaderboards(folder.path()).boards().at("zarvella-streak").score, 2);
  boards.writeChanges();  // nothing new: the file stays as it is
  EXPECT_EQ(fileBytes(boards.slotsPath()), afterFirst);
  boards.submit("zarvella-streak", 3, 30);
  boards.writeChanges();
  EXPECT_EQ(fileBytes(boards.slotsPath()).size(), afterFirst.size());  // one slot rewritten
  EXPECT_EQ(LocalLeaderboards(folder.path()).boards().at("zarvella-streak").score, 3);
}

TEST(LocalLeaderboards, ABrokenLineOfTheFirstFileIsPassedOverAndNamed) {
  testing::TempFolder folder;
  std::ofstream(folder.path() / "leaderboards.txt")
      << "zarvella-streak\t5\t100\nnonsense\nzarvella-total-score\tlots\t7\n";
  LocalLeaderboards boards(folder.path());
  EXPECT_EQ(boards.boards().size(), 1u);
  EXPECT_EQ(boards.notice(), "leaderboards.txt:2: not a leaderboard line; passed over");
}

TEST(LocalLeaderboards, AFileWithNoIntactSlotIsKeptAsideAndNamed) {
  testing::TempFolder folder;
  std::ofstream(folder.path() / "leaderboards.txt") << "zarvella-streak\t5\t100\n";
  writeBytes(folder.path() / "leaderboards.slots", std::string(8192, 'x'));
  writeBytes(folder.path() / "leaderboards.slots.damaged-1", "an earlier one");
  LocalLeaderboards boards(folder.path());
  EXPECT_EQ(boards.notice(),
            "leaderboards.slots: no intact copy of the boards (both slots damaged); kept aside as "
            "leaderboards.slots.damaged-2; starting from the older file or afresh");
  EXPECT_EQ(fileBytes(folder.path() / "leaderboards.slots.damaged-2"), std::string(8192, 'x'));
  EXPECT_EQ(boards.boards().at("zarvella-streak").score, 5);
}

// The power-loss model of the progress store's test, on the boards: after any frame, the power
// goes; the boards come back as some version once written, at least as new as the last synced
// one, and never torn, empty or missing once a version was synced.
TEST(LocalLeaderboards, APowerLossLeavesTheOldBoardsOrTheNew) {
  std::mt19937 random(1515);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    testing::TempFolder folder;
    testing::TempFolder crashed;
    std::vector<Boards> versions{Boards{}};
    size_t syncedVersion = 0;
    std::string syncedBytes;
    std::string current;
    {
      LocalLeaderboards boards(folder.path());
      int frames = 1 + int(random() % 40);
      for (int frame = 1; frame <= frames; ++frame) {
        bool changes = random() % 3 != 0;
        if (changes) boards.submit("zarvella-streak", frame, frame * 16);
        if (changes && random() % 2) boards.submit("zarvella-total-score", frame * 300, frame);
        // The frame's end syncs what the frame before wrote, and a new file is made synced.
        bool existed = std::filesystem::exists(boards.slotsPath());
        std::string before = existed ? fileBytes(boards.slotsPath()) : "";
        boards.writeChanges();
        if (existed) {
          syncedBytes = before;
          syncedVersion = versions.size() - 1;
        }
        if (!sameBoards(boards.boards(), versions.back())) versions.push_back(boards.boards());
        if (!existed && std::filesystem::exists(boards.slotsPath())) {
          syncedBytes = fileBytes(boards.slotsPath());
          syncedVersion = versions.size() - 1;
        }
      }
      current = fileBytes(boards.slotsPath());
      if (!current.empty()) {
        writeBytes(crashed.path() / "leaderboards.slots",
                   testing::afterPowerLoss(syncedBytes, current, random));
      }
    }  // (the boards' own end is not the machine's: the crashed copy was taken before it)
    LocalLeaderboards reopened(crashed.path());
    EXPECT_EQ(reopened.notice(), "");
    size_t found = versions.size();
    for (size_t v = 0; v < versions.size(); ++v) {
      if (sameBoards(reopened.boards(), versions[v])) found = v;
    }
    ASSERT_LT(found, versions.size()) << "boards never written";
    EXPECT_GE(found, syncedVersion);
  }
}

}  // namespace
}  // namespace zarvella
