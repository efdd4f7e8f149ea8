// The CRC-32 kernels of a processor the tests do not run on (ARMv8 under an emulator), held to
// the same bitwise reference as on this machine. A plain program, since the test framework is
// built for this machine only.

#include <cstdio>

#include "../unit/crc32_reference.hpp"

int main() {
  int failed = 0;
  for (const zarvella::Crc32::Kernel& kernel : zarvella::Crc32::available()) {
    std::vector<std::string> mismatches = zarvella::testing::crcMismatches(kernel);
    for (const std::string& where : mismatches)
      std::printf("%s: differs at %s\n", kernel.name, where.c_str());
    std::printf("%s: %s\n", kernel.name, mismatches.empty() ? "matches the bitwise form" : "WRONG");
    failed += mismatches.empty() ? 0 : 1;
  }
  std::printf("chosen: %s\n", zarvella::Crc32::chosen().name);
  return failed == 0 ? 0 : 1;
}
