#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/crc32.hpp"

namespace zarvella::testing {

inline uint32_t bitwiseCrc(uint32_t reg, unsigned char byte) {
  reg ^= byte;
  for (int bit = 0; bit < 8; ++bit) reg = (reg >> 1) ^ (0xedb88320u & (0u - (reg & 1)));
  return reg;
}

inline constexpr size_t kLongestChecked = 4200;
inline constexpr size_t kAlignments = 64;  // every position in a cache line, so every alignment

// Where the kernel differs from the plainest form of the polynomial, bit by bit, over every
// length from 0 to 4,200 bytes at every alignment: the first few, as "SIZE bytes at ALIGNMENT".
inline std::vector<std::string> crcMismatches(const Crc32::Kernel& kernel) {
  std::mt19937 random(15);
  std::vector<unsigned char> content(kLongestChecked);
  for (unsigned char& byte : content) byte = static_cast<unsigned char>(random());
  // The register after each prefix: the reference for every length at once.
  std::vector<uint32_t> reference(kLongestChecked + 1);
  reference[0] = ~0u;
  for (size_t n = 0; n < kLongestChecked; ++n) {
    reference[n + 1] = bitwiseCrc(reference[n], content[n]);
  }
  std::vector<unsigned char> storage(kLongestChecked + 2 * kAlignments);
  unsigned char* lineStart =
      storage.data() + (kAlignments - reinterpret_cast<uintptr_t>(storage.data()) % kAlignments);
  std::vector<std::string> mismatches;
  for (size_t shift = 0; shift < kAlignments; ++shift) {
    std::copy(content.begin(), content.end(), lineStart + shift);
    for (size_t size = 0; size <= kLongestChecked && mismatches.size() < 5; ++size) {
      if (kernel.update(lineStart + shift, size, ~0u) != reference[size]) {
        mismatches.push_back(std::to_string(size) + " bytes at alignment " + std::to_string(shift));
      }
    }
  }
  return mismatches;
}

}  // namespace zarvella::testing
