#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zarvella::scores {

// Token buckets by key (a player id, an address): each key may spend `burst` requests at once
// and earns `perSecond` back each second. A rate of 0 lets everything through. The table is
// kept bounded: when it grows past its size, the buckets that are full again are forgotten.
class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst, std::size_t largestTable = 200'000)
      : perSecond_(perSecond), burst_(burst), largest_(largestTable) {}

  // Spends one request of the key at the instant given: 0 when allowed, else the seconds to
  // wait before the next is.
  std::int64_t spend(const std::string& key, std::int64_t nowMs);

 private:
  struct Bucket {
    double tokens;
    std::int64_t atMs;
  };
  double refilled(const Bucket& bucket, std::int64_t nowMs) const;

  double perSecond_;
  double burst_;
  std::size_t largest_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zarvella::scores
