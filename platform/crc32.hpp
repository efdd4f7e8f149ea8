#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvella {

// The IEEE CRC-32, which tells a torn or damaged saved record from an intact one. A correct
// answer checksums its record 201 times, so it runs on the processor's own instructions where
// there are some (carry-less multiplication on x86, the CRC32 instructions of ARMv8), chosen
// once when the game starts; the table-driven form serves everywhere else, the browser included.
class Crc32 {
 public:
  // CRC so far is the value of the bytes before: of(b, of(a)) is the CRC of a followed by b.
  static uint32_t of(std::string_view bytes, uint32_t crc = 0);

  // One way of computing it, on the running (inverted) register.
  struct Kernel {
    const char* name;
    uint32_t (*update)(const unsigned char* bytes, size_t size, uint32_t reg);
  };
  // Every way this processor can run, the table-driven one first.
  static std::vector<Kernel> available();
  // The way of() takes.
  static const Kernel& chosen();
};

}  // namespace zarvella
