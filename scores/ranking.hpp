#pragma once

#include <cstdint>

namespace zarvella::scores {

// Weeks are counted from the Monday before 1970-01-01 (a Thursday), so that week n starts on a
// Monday at 00:00 UTC.
inline constexpr std::int64_t kMsPerDay = 86'400'000;

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

inline std::int64_t weekOf(std::int64_t unixMs) {
  return floorDiv(floorDiv(unixMs, kMsPerDay) + 3, 7);
}

inline std::int64_t weekStartMs(std::int64_t week) {
  return (week * 7 - 3) * kMsPerDay;
}

// The order of a board in one integer, the same in both engines: the higher value first and,
// between equal values, the one reached first. A value takes the high bits, the instant it was
// reached (seconds since 2020) the low 36; the whole stays below 2^53, exact in a Redis score.
// Between equal keys the engines order by player id, the higher first (Redis's own order).
inline constexpr int kInstantBits = 36;
inline constexpr std::int64_t kInstantSpan = std::int64_t{1} << kInstantBits;
inline constexpr std::int64_t kEpoch2020Ms = 1'577'836'800'000;

inline std::int64_t orderKey(std::int64_t value, std::int64_t unixMs) {
  std::int64_t seconds = floorDiv(unixMs - kEpoch2020Ms, 1000);
  if (seconds < 0) seconds = 0;
  if (seconds >= kInstantSpan) seconds = kInstantSpan - 1;
  return value * kInstantSpan + (kInstantSpan - 1 - seconds);
}

inline std::int64_t valueOfKey(std::int64_t key) {
  return floorDiv(key, kInstantSpan);
}

}  // namespace zarvella::scores
