/*
 * Runs the deck's shuffle, draw and rounding on random numbers chosen by hand, so each result can
 * be worked out on paper. A seeded run then checks how the rounded numbers spread, and the table
 * of answer layouts is checked for buttons sharing a slot.
 */
#include "core/deck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/answer_layout.hpp"
#include "platform/headless/headless_platform.hpp"

namespace zarvella {
namespace {

TEST(Deck, ShuffleExchangesEachPositionDownToZeroOnceWithASaveEach) {
  NumberList deck{1, 2, 3, 4};
  // j = floor(r * n) for n = 4, 3, 2, 1: 0, 2, 1, 0
  std::array<double, 4> draws{0.1, 0.9, 0.5, 0.99};
  // The draws are used up in order, one per position; a fifth call would read past the array, so
  // the count of draws matters as much as the result.
  size_t next = 0;
  int saves = 0;
  shuffleDeck(
      deck, [&] { return draws[next++]; }, [&] { ++saves; });
  // 4<->1: 4 2 3 1; 3<->3(j=2): same; 2<->1(j=1): same; 1<->1(j=0): same
  EXPECT_EQ(deck, (NumberList{4, 2, 3, 1}));
  EXPECT_EQ(saves, 4);
}

TEST(Deck, DrawTakesTheEntryAtTheIndexAndGivesZeroFromAnEmptyDeck) {
  NumberList deck{5, 6, 7};
  // 0.5 * 3 = 1.5, floored to index 1, which holds 6.
  EXPECT_EQ(drawFromDeck(deck, 0.5), 6);
  EXPECT_EQ(deck, (NumberList{5, 7}));
  NumberList one{42};
  EXPECT_EQ(drawFromDeck(one, 0.999), 42);
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(drawFromDeck(one, 0.3), 0);
}

TEST(Deck, ADrawJustBelowOneStaysInsideTheDeck) {
  // The largest double below 1, the highest value a draw can take.
  double belowOne = std::nextafter(1.0, 0.0);
  for (size_t size : {1u, 3u, 199u, 200u, 1000u}) {
    EXPECT_EQ(indexForDraw(belowOne, size), size - 1) << size;
    EXPECT_EQ(indexForDraw(0.0, size), 0u);
  }
}

TEST(Deck, RandBetweenRoundsAHalfUp) {
  struct Case {
    double r;
    int32_t expected;
  };
  // r is scaled by 3 and rounded: 0.1666 gives 0.4998 and so 0, 0.17 gives 0.51 and so 1, 0.5
  // gives 1.5 and so 2.
  for (Case c : {Case{0.0, 0}, Case{0.1666, 0}, Case{0.17, 1}, Case{0.5, 2}, Case{0.84, 3},
                 Case{0.83, 2}, Case{std::nextafter(1.0, 0.0), 3}}) {
    EXPECT_EQ(randBetween(0, 3, c.r), c.expected) << c.r;
  }
}

TEST(Deck, LayoutNumberOddsAreOneSixthOneThirdOneThirdOneSixth) {
  // A fixed seed repeats the same counts on each run, so the tolerance cannot fail by chance.
  SeededRandom random(2024);
  std::array<int, 4> counts{};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) {
    int32_t n = randBetween(0, 3, random.next());
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 3);
    ++counts[n];
  }
  // Only r below 1/6 rounds to 0 and only r from 5/6 up rounds to 3, half the width the middle
  // numbers get.
  for (int k : {0, 3}) EXPECT_NEAR(counts[k], draws / 6.0, draws * 0.01) << k;
  for (int k : {1, 2}) EXPECT_NEAR(counts[k], draws / 3.0, draws * 0.01) << k;
}

TEST(AnswerLayouts, EveryLayoutPutsTheFourButtonsOnFourDifferentSlots) {
  for (const AnswerPlaces& places : kAnswerLayouts) {
    // Equal slots collapse in a set, so two buttons on one place would leave fewer than four.
    std::set<std::pair<double, double>> slots;
    for (Slot slot : {places.wrong1, places.wrong2, places.wrong3, places.correct}) {
      slots.insert({slot.x, slot.y});
    }
    EXPECT_EQ(slots.size(), 4u);
  }
}

}  // namespace
}  // namespace zarvella
