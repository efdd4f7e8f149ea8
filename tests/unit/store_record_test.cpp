/*
 * Sends a record of awkward values through encodeRecord and decodeRecord and back, then hands the
 * decoder damaged bytes. The tests each build their own record with sample(), so they share no
 * state.
 */
#include "seam/store_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarvella {
namespace {

StoreRecord sample() {
  StoreRecord record;
  record.put("storedmyArray", std::make_shared<NumberList>(NumberList{3, 17, 42, -1, 2147483647}));
  record.put("storedLevel", 201.0);
  record.put("storedREALscore", -350.0);
  record.put("storedfinal_score", 0.1 + 0.2);
  // Negative zero compares equal to zero, so the round-trip test checks its sign bit separately.
  record.put("storedrategamenow", -0.0);
  record.put("storedrandomGen", std::numeric_limits<double>::quiet_NaN());
  record.put("empty", std::make_shared<NumberList>());
  return record;
}

TEST(StoreRecord, NumbersAndListsComeBackExactlyAsTheyWerePut) {
  StoreRecord record = sample();
  Expected<StoreRecord> back = decodeRecord(encodeRecord(record));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(sameContent(record, *back));
  EXPECT_TRUE(std::signbit(std::get<double>(*back->find("storedrategamenow"))));
}

TEST(StoreRecord, EveryCutOfAValidRecordIsRefused) {
  std::string bytes = encodeRecord(sample());
  // Sizes run from 0 to one byte short of the whole, so empty input must be refused too.
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(decodeRecord(std::string_view(bytes).substr(0, size)).ok()) << size;
  }
  EXPECT_FALSE(decodeRecord(bytes + "x").ok());
}

TEST(StoreRecord, AnotherFormatVersionIsNamed) {
  std::string bytes = encodeRecord(sample());
  // Byte 3 carries the format version, which the error message then quotes.
  bytes[3] = 9;
  Expected<StoreRecord> result = decodeRecord(bytes);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "unknown format version 9");
}

}  // namespace
}  // namespace zarvella
