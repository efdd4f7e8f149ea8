#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvella {

// One saved record as it lies in storage: magic, generation, payload length and a CRC over them
// and the payload, so that a torn, damaged or foreign value is told from an intact one.
inline constexpr size_t kFrameHeader = 20;

void buildFrame(uint64_t generation, std::string_view payload, std::string& out);

struct Frame {
  uint64_t generation;
  std::string_view payload;
};

// An intact frame at the start of the bytes, or nullopt for a torn, empty or foreign one.
std::optional<Frame> readFrame(std::string_view bytes);

}  // namespace zarvella
