#include "platform/seeded_random.hpp"

namespace zarvella {

double SeededRandom::next() {
  if (!queued_.empty()) {
    double value = queued_.front();
    queued_.pop_front();
    return value;
  }
  // splitmix64, cut to the 53 bits a double holds
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace zarvella
