/*
 * Appends numbers and text to a growing buffer and picks them out again at a given offset, with
 * the width chosen by the caller. The getters do not check bounds, so the caller must know that
 * the offset plus the length fits in the buffer.
 */
#pragma once

// Little-endian numbers in and out of byte buffers, as WAV and Ogg store them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvella::sound {

// 44100 is 0xAC44, so four bytes of it go out as 44 AC 00 00. Higher bytes that do not fit the
// width are dropped.
inline void putLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void putText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

inline std::uint64_t getLe(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
  return value;
}

inline std::string getText(const std::vector<std::uint8_t>& in, std::size_t at,
                           std::size_t length) {
  return std::string(in.begin() + static_cast<std::ptrdiff_t>(at),
                     in.begin() + static_cast<std::ptrdiff_t>(at + length));
}

std::vector<std::uint8_t> readBytes(const std::string& file);
void writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);

}  // namespace zarvella::sound
