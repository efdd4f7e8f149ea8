// Every way of computing the saved records' CRC-32 that this processor can run, against the
// plainest form of the polynomial, bit by bit: any difference would make the game take a good
// save for a damaged one, or the other way round.

#include "platform/crc32.hpp"

#include <gtest/gtest.h>

#include <random>

namespace zarvella {
namespace {

uint32_t bitwise(uint32_t reg, unsigned char byte) {
  reg ^= byte;
  for (int bit = 0; bit < 8; ++bit) reg = (reg >> 1) ^ (0xedb88320u & (0u - (reg & 1)));
  return reg;
}

constexpr size_t kLongest = 4200;
constexpr size_t kAlignments = 64;  // every position in a cache line, so every vector alignment

TEST(Crc32, EveryKernelMatchesTheBitwiseFormAtEveryLengthAndAlignment) {
  std::mt19937 random(15);
  std::vector<unsigned char> content(kLongest);
  for (unsigned char& byte : content) byte = static_cast<unsigned char>(random());
  // The register after each prefix: the reference for every length at once.
  std::vector<uint32_t> reference(kLongest + 1);
  reference[0] = ~0u;
  for (size_t n = 0; n < kLongest; ++n) reference[n + 1] = bitwise(reference[n], content[n]);

  alignas(64) unsigned char buffer[kLongest + kAlignments];
  for (const Crc32::Kernel& kernel : Crc32::available()) {
    SCOPED_TRACE(kernel.name);
    int wrong = 0;
    for (size_t shift = 0; shift < kAlignments; ++shift) {
      std::copy(content.begin(), content.end(), buffer + shift);
      for (size_t size = 0; size <= kLongest && wrong < 5; ++size) {
        uint32_t got = kernel.update(buffer + shift, size, ~0u);
        if (got != reference[size]) {
          ADD_FAILURE() << size << " bytes at alignment " << shift;
          ++wrong;
        }
      }
    }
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
