// Every way of computing the saved records' CRC-32 that this processor can run, against the
// plainest form of the polynomial, bit by bit: any difference would make the game take a good
// save for a damaged one, or the other way round.

#include "platform/crc32.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crc32_reference.hpp"

namespace zarvella {
namespace {

TEST(Crc32, EveryKernelMatchesTheBitwiseFormAtEveryLengthAndAlignment) {
  for (const Crc32::Kernel& kernel : Crc32::available()) {
    EXPECT_EQ(testing::crcMismatches(kernel), std::vector<std::string>()) << kernel.name;
  }
}

TEST(Crc32, TheChosenKernelIsAvailableAndChainsPieces) {
  std::vector<Crc32::Kernel> kernels = Crc32::available();
  EXPECT_STREQ(kernels.front().name, "table");
  bool listed = false;
  for (const Crc32::Kernel& kernel : kernels) listed |= kernel.update == Crc32::chosen().update;
  EXPECT_TRUE(listed) << Crc32::chosen().name;
  std::string text(3000, '\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = char(i * 131 + 7);
  for (size_t cut : {0, 1, 12, 63, 64, 65, 900, 2999, 3000}) {
    std::string_view all(text);
    EXPECT_EQ(Crc32::of(all.substr(cut), Crc32::of(all.substr(0, cut))), Crc32::of(all)) << cut;
  }
}

}  // namespace
}  // namespace zarvella
