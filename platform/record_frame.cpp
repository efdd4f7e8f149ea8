/*
 * Packs a payload into a checksummed frame and unpacks it again. Both directions share one layout,
 * little-endian on any machine: magic at byte 0, generation at 4, payload length at 12, CRC at 16,
 * payload from 20.
 */
#include "platform/record_frame.hpp"

#include <cstring>

#include "platform/crc32.hpp"

namespace zarvella {

namespace {

constexpr char kFrameMagic[4] = {'Z', 'V', 'S', '1'};

// The lowest byte goes first: 0x0102 in four bytes is 02 01 00 00.
void putLittle(char* out, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(value >> (8 * i));
}

uint64_t getLittle(const char* in, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i)
    value |= uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

}  // namespace

// The payload must not lie inside out, which is resized first, and its length must fit the
// four-byte field.
void buildFrame(uint64_t generation, std::string_view payload, std::string& out) {
  out.resize(kFrameHeader + payload.size());
  std::memcpy(out.data(), kFrameMagic, 4);
  putLittle(out.data() + 4, generation, 8);
  putLittle(out.data() + 12, payload.size(), 4);
  std::memcpy(out.data() + kFrameHeader, payload.data(), payload.size());
  // Read back from out, so the generation and the length must be written by now. The magic is left
  // out of the sum, as readFrame compares it directly.
  uint32_t crc = Crc32::of(std::string_view(out.data() + 4, 12));
  crc = Crc32::of(payload, crc);
  putLittle(out.data() + 16, crc, 4);
}

std::optional<Frame> readFrame(std::string_view bytes) {
  if (bytes.size() < kFrameHeader || std::memcmp(bytes.data(), kFrameMagic, 4) != 0) {
    return std::nullopt;
  }
  uint64_t generation = getLittle(bytes.data() + 4, 8);
  uint64_t length = getLittle(bytes.data() + 12, 4);
  // The size was checked above, so the subtraction cannot wrap. Generation 0 never counts as a
  // frame, so writers must start from 1.
  if (generation == 0 || length > bytes.size() - kFrameHeader) return std::nullopt;
  std::string_view payload = bytes.substr(kFrameHeader, length);
  uint32_t crc = Crc32::of(payload, Crc32::of(bytes.substr(4, 12)));
  if (crc != getLittle(bytes.data() + 16, 4)) return std::nullopt;
  // The payload is a view into the given bytes, valid only as long as they are; bytes after it are
  // ignored.
  return Frame{generation, payload};
}

}  // namespace zarvella
