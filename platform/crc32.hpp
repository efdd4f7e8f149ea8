#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvella {

// The IEEE CRC-32, which tells a torn or damaged saved record from an intact one.
class Crc32 {
 public:
  static uint32_t of(std::string_view bytes, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = makeTable();
    crc = ~crc;
    for (char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xffu] ^ (crc >> 8);
    return ~crc;
  }

 private:
  static std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return table;
  }
};

}  // namespace zarvella
