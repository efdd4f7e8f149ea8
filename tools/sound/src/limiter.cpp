#include "limiter.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

namespace {

constexpr double kLookAheadMs = 1.5;
constexpr double kReleaseMs = 60;

// The gain each sample needs on its own to stay under the ceiling.
std::vector<double> neededGain(const std::vector<float>& samples, double ceiling) {
  std::vector<double> gain(samples.size(), 1.0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double level = std::abs(samples[i]);
    if (level > ceiling) gain[i] = ceiling / level;
  }
  return gain;
}

// The smallest gain needed over the next `window` samples, so the gain is down before a hit
// arrives.
std::vector<double> lookAheadMinimum(const std::vector<double>& gain, std::size_t window) {
  std::vector<double> result(gain.size());
  std::deque<std::size_t> candidates;  // indices with rising gains
  for (std::size_t i = gain.size(); i-- > 0;) {
    while (!candidates.empty() && gain[candidates.back()] >= gain[i]) candidates.pop_back();
    candidates.push_back(i);
    while (candidates.front() > i + window) candidates.pop_front();
    result[i] = gain[candidates.front()];
  }
  return result;
}

// Lets the gain recover slowly after a hit instead of pumping.
void release(std::vector<double>& gain) {
  const double rate = 1.0 - std::exp(-1000.0 / (kReleaseMs * kSampleRate));
  double held = 1.0;
  for (double& value : gain) {
    held = std::min(value, held + (1.0 - held) * rate);
    value = held;
  }
}

// A moving average over the look-ahead turns each step into a short ramp; it never
// rises above what the window's peak needs, so the ceiling holds.
std::vector<double> ramp(const std::vector<double>& gain, std::size_t window) {
  std::vector<double> result(gain.size());
  double sum = 0;
  for (std::size_t i = 0; i < gain.size(); ++i) {
    sum += gain[i];
    if (i > window) sum -= gain[i - window - 1];
    result[i] = sum / static_cast<double>(std::min(i, window) + 1);
  }
  return result;
}

}  // namespace

void limitPeaks(std::vector<float>& samples, double reductionDb) {
  if (reductionDb <= 0 || samples.empty()) return;
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  if (peak <= 0) return;
  const auto window = static_cast<std::size_t>(kLookAheadMs * kSampleRate / 1000.0);
  std::vector<double> gain =
      lookAheadMinimum(neededGain(samples, peak * std::pow(10.0, -reductionDb / 20.0)), window);
  release(gain);
  gain = ramp(gain, window);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(samples[i] * gain[i]);
}

}  // namespace zarvella::sound
