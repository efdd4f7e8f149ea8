#pragma once

#include <random>
#include <string>

namespace zarvella::testing {

inline constexpr size_t kSector = 512;

// What the disk holds after the power goes: each sector written since the synced state is the
// old one, the new one, or a torn mix of garbage; a sector not written since stays as it was.
inline std::string afterPowerLoss(const std::string& synced, const std::string& current,
                                  std::mt19937& random) {
  std::string result = current;
  if (result.size() < synced.size()) result.resize(synced.size(), '\0');
  for (size_t start = 0; start < result.size(); start += kSector) {
    size_t end = std::min(result.size(), start + kSector);
    bool written =
        synced.size() < end || synced.compare(start, end - start, result, start, end - start) != 0;
    if (!written) continue;
    switch (random() % 3) {
      case 0:  // kept
        break;
      case 1:  // dropped: the synced sector, or nothing where there was none
        for (size_t i = start; i < end; ++i) result[i] = i < synced.size() ? synced[i] : '\0';
        break;
      default:  // torn
        for (size_t i = start + random() % (end - start); i < end; ++i) result[i] = char(random());
        break;
    }
  }
  return result;
}

}  // namespace zarvella::testing
