/*
 * Decides whether a key may make one more request, working out its refill from the time passed
 * since its last use; the table is touched only under the lock.
 */
#include "scores/rate_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella::scores {

double RateLimiter::refilled(const Bucket& bucket, std::int64_t nowMs) const {
  const double earned =
      double(std::max<std::int64_t>(0, nowMs - bucket.atMs)) / 1000.0 * perSecond_;
  return std::min(burst_, bucket.tokens + earned);
}

std::int64_t RateLimiter::spend(const std::string& key, std::int64_t nowMs) {
  if (perSecond_ <= 0) return 0;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= largest_) {
    std::erase_if(buckets_,
                  [&](const auto& kept) { return refilled(kept.second, nowMs) >= burst_; });
    // A flood of keys, all spending: start afresh rather than grow without end.
    if (buckets_.size() >= largest_) buckets_.clear();
  }
  auto [it, made] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
  Bucket& bucket = it->second;
  bucket.tokens = refilled(bucket, nowMs);
  // A clock that steps back earns nothing and does not move atMs back, or the same time would be
  // earned twice.
  bucket.atMs = std::max(bucket.atMs, nowMs);
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  // With 0.5 tokens left at 0.2 a second, 2.5 seconds are missing, told as 3.
  return std::max<std::int64_t>(1, std::int64_t(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

}  // namespace zarvella::scores
