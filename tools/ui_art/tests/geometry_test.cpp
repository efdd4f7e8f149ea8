/*
 * Checks the plain arithmetic under the drawing: how a place given in a recipe is resolved within
 * an art, and how the motion curves behave at their ends. No picture is drawn.
 */
#include "geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "motion.hpp"

namespace zarvella::ui_art {
namespace {

struct PlaceCase {
  Box place;
  Box resolved;  // within an art of 600 x 400
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.place.x << "," << c.place.y << "," << c.place.w << "," << c.place.h;
}

class Place : public ::testing::TestWithParam<PlaceCase> {};

// A size of 0 or less is counted back from the far edge. With x 10 and width -10 in an art 600
// wide, the right edge lies at 590 and the width is 580. Width and height are resolved apart, as
// the case with -24 and 162 shows.
TEST_P(Place, StretchesToTheFarEdgeWhenItsSizeIsNotAbove0) {
  Box got = resolvePlace(GetParam().place, 600, 400);
  Box want = GetParam().resolved;
  EXPECT_DOUBLE_EQ(got.x, want.x);
  EXPECT_DOUBLE_EQ(got.y, want.y);
  EXPECT_DOUBLE_EQ(got.w, want.w);
  EXPECT_DOUBLE_EQ(got.h, want.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, Place,
                         ::testing::Values(PlaceCase{{10, 20, 100, 50}, {10, 20, 100, 50}},
                                           PlaceCase{{10, 10, -10, -10}, {10, 10, 580, 380}},
                                           PlaceCase{{24, 48, -24, 162}, {24, 48, 552, 162}},
                                           PlaceCase{{0, 0, 0, 0}, {0, 0, 600, 400}}));

TEST(Motion, PopOutOvershootsAndSettles) {
  EXPECT_NEAR(popOut(0, 1.7), 0, 1e-12);
  EXPECT_NEAR(popOut(1, 1.7), 1, 1e-12);
  double peak = 0;
  // The curve is sampled in hundredths, as its highest point lies somewhere between the two ends.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, popOut(i / 100.0, 1.7));
  EXPECT_GT(peak, 1.05);
  EXPECT_DOUBLE_EQ(progress(3, 3, 12), 0);
  EXPECT_DOUBLE_EQ(progress(12, 3, 12), 1);
  EXPECT_DOUBLE_EQ(progress(20, 3, 12), 1);
  // A span of no length counts as finished, where dividing by its length would give no number.
  EXPECT_DOUBLE_EQ(progress(5, 5, 5), 1);
}

}  // namespace
}  // namespace zarvella::ui_art
