#include <gtest/gtest.h>

#include <fstream>

#include "platform/local_leaderboards.hpp"
#include "temp_folder.hpp"

namespace zarvella {
namespace {

TEST(LocalLeaderboards, KeepTheBestScoreWithItsTimeAcrossRuns) {
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "leaderboards.txt";
  {
    LocalLeaderboards boards(file);
    EXPECT_TRUE(boards.submit("zarvella-streak", 3, 1000));
    EXPECT_FALSE(boards.submit("zarvella-streak", 2, 2000));  // not a better score
    EXPECT_TRUE(boards.submit("zarvella-total-score", 400, 3000));
    EXPECT_TRUE(boards.submit("zarvella-total-score", 800, 4000));
  }
  LocalLeaderboards again(file);
  ASSERT_EQ(again.boards().size(), 2u);
  EXPECT_EQ(again.boards().at("zarvella-streak").score, 3);
  EXPECT_EQ(again.boards().at("zarvella-streak").reachedMs, 1000);
  EXPECT_EQ(again.boards().at("zarvella-total-score").score, 800);
  EXPECT_EQ(again.boards().at("zarvella-total-score").reachedMs, 4000);
  EXPECT_TRUE(again.notice().empty());
}

TEST(LocalLeaderboards, ABrokenLineIsPassedOverAndNamed) {
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "leaderboards.txt";
  std::ofstream(file) << "zarvella-streak\t5\t100\nnonsense\nzarvella-total-score\tlots\t7\n";
  LocalLeaderboards boards(file);
  EXPECT_EQ(boards.boards().size(), 1u);
  EXPECT_EQ(boards.notice(), "leaderboards.txt:2: not a leaderboard line; passed over");
}

}  // namespace
}  // namespace zarvella
