#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zarvella {

// The IEEE CRC-32, which tells a torn or damaged saved record from an intact one. Eight bytes
// a step (slicing by eight), since a correct answer checksums its record 201 times.
class Crc32 {
 public:
  static uint32_t of(std::string_view bytes, uint32_t crc = 0) {
    static const Tables tables = makeTables();
    crc = ~crc;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    while (left >= 8) {
      uint32_t low = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                            uint32_t(p[3]) << 24);
      uint32_t high =
          uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
      crc = tables[7][low & 0xff] ^ tables[6][(low >> 8) & 0xff] ^ tables[5][(low >> 16) & 0xff] ^
            tables[4][low >> 24] ^ tables[3][high & 0xff] ^ tables[2][(high >> 8) & 0xff] ^
            tables[1][(high >> 16) & 0xff] ^ tables[0][high >> 24];
      p += 8;
      left -= 8;
    }
    while (left-- > 0) crc = tables[0][(crc ^ *p++) & 0xffu] ^ (crc >> 8);
    return ~crc;
  }

 private:
  using Tables = std::array<std::array<uint32_t, 256>, 8>;

  static Tables makeTables() {
    Tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      tables[0][i] = c;
    }
    for (size_t t = 1; t < 8; ++t) {
      for (uint32_t i = 0; i < 256; ++i) {
        tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xff];
      }
    }
    return tables;
  }
};

}  // namespace zarvella
