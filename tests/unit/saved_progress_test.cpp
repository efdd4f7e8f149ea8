#include "core/saved_progress.hpp"

#include <gtest/gtest.h>

#include "core/deck.hpp"

namespace zarvella {
namespace {

SavedProgress freshProgress() {
  SavedProgress progress;
  progress.myArray = std::make_shared<NumberList>(freshDeck());
  return progress;
}

StoreRecord recordOf(const SavedProgress& progress) {
  StoreRecord record;
  for (const StoreKeyRow& row : kStoreKeys) record.put(row.name, row.get(progress));
  return record;
}

TEST(SavedProgress, EveryKeyCarriesItsFieldThereAndBack) {
  SavedProgress saved = freshProgress();
  saved.gamelevel = 37;
  saved.REALscore = -250;
  saved.final_score = 80400;
  saved.rategamenow = 2;
  saved.randomGen = 12;
  saved.myArray->erase(saved.myArray->begin() + 11);  // question 12 is the one under way
  StoreRecord record = recordOf(saved);
  EXPECT_EQ(unusable(record), "");
  SavedProgress loaded;
  for (const StoreKeyRow& row : kStoreKeys) row.set(loaded, *record.find(row.name));
  EXPECT_EQ(loaded.gamelevel, 37);
  EXPECT_EQ(loaded.REALscore, -250);
  EXPECT_EQ(loaded.final_score, 80400);
  EXPECT_EQ(loaded.rategamenow, 2);
  EXPECT_EQ(loaded.randomGen, 12);
  EXPECT_EQ(loaded.myArray.get(), saved.myArray.get());  // the very list, not a copy
}

// Each number key's range, from its own row: its ends are what a game saves, just outside or
// between two whole numbers is not.
TEST(SavedProgress, EveryNumberKeyTakesItsRangeAndNothingElse) {
  for (const StoreKeyRow& row : kStoreKeys) {
    if (row.kind != StoreKeyKind::Number) continue;
    for (double fine : {row.low, row.high}) {
      StoreRecord record;
      record.put(row.name, fine);
      EXPECT_EQ(unusable(record), "") << row.name << " " << fine;
    }
    for (double bad : {row.low - 1, row.high + 1, row.low + 0.5}) {
      StoreRecord record;
      record.put(row.name, bad);
      EXPECT_EQ(unusable(record).rfind(std::string(row.name) + " holds ", 0), 0u)
          << row.name << " " << bad;
    }
    StoreRecord listed;
    listed.put(row.name, std::make_shared<NumberList>());
    EXPECT_EQ(unusable(listed), std::string(row.name) + " holds a list instead of a number");
  }
}

}  // namespace
}  // namespace zarvella
