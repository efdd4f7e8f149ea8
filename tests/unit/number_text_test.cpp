/*
 * Checks how numbers are shown as text, read back from text, and turned into 32-bit integers when
 * the double does not fit.
 */
#include "seam/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarvella {
namespace {

TEST(NumberText, WholeValuesShowWithoutADecimalPart) {
  struct Case {
    double value;
    const char* shown;
  };
  for (Case c :
       {Case{0, "0"}, Case{-0.0, "0"}, Case{400, "400"}, Case{-350, "-350"}, Case{110550, "110550"},
        Case{201, "201"}, Case{801.3, "801.3"}, Case{152.25, "152.25"}, Case{0.7, "0.7"}}) {
    EXPECT_EQ(formatNumber(c.value), c.shown) << c.value;
  }
  EXPECT_EQ(formatNumber(std::nan("")), "NaN");
}

TEST(NumberText, ReadsTextBackAsANumber) {
  EXPECT_EQ(readNumber(""), 0);
  EXPECT_EQ(readNumber("200"), 200);
  EXPECT_EQ(readNumber("-50"), -50);
  EXPECT_EQ(readNumber(" 12 "), 12);
  EXPECT_TRUE(std::isnan(readNumber("abc")));
  EXPECT_TRUE(std::isnan(readNumber("12abc")));
}

TEST(NumberText, SavedNumbersConvertToMembersWithoutUndefinedCases) {
  EXPECT_EQ(toInt32(17), 17);
  EXPECT_EQ(toInt32(-3.9), -3);
  EXPECT_EQ(toInt32(std::nan("")), 0);
  EXPECT_EQ(toInt32(std::numeric_limits<double>::infinity()), 0);
  // Values out of range wrap modulo 2^32: 4294967296 + 5 leaves 5.
  EXPECT_EQ(toInt32(4294967296.0 + 5), 5);
  // 2^31 is one above the largest int32 and wraps round to the smallest.
  EXPECT_EQ(toInt32(2147483648.0), -2147483648);
}

}  // namespace
}  // namespace zarvella
