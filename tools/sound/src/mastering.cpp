/*
 * Finishes a mixed sound: the first three steps rework the float samples in place, and toPcm16
 * then rounds them into a new 16-bit buffer. Removing the offset changes the peak, so it has to
 * come before normalising.
 */
#include "mastering.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

namespace {

constexpr double kDcCornerHz = 12;

// Raised-cosine gain from 0 to 1 over the fade.
double fadeGain(std::size_t position, std::size_t length) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(position) /
                              static_cast<double>(length));
}

}  // namespace

void removeDcOffset(std::vector<float>& samples) {
  // The pole lies just below 1. Each output is the change in input plus a slightly reduced share
  // of the last output, so a constant input dies away while quick changes pass.
  const double pole = std::exp(-2.0 * std::numbers::pi * kDcCornerHz / kSampleRate);
  double lastIn = 0;
  double lastOut = 0;
  for (float& sample : samples) {
    const double out = sample - lastIn + pole * lastOut;
    lastIn = sample;
    lastOut = out;
    sample = static_cast<float>(out);
  }
}

void normalisePeak(std::vector<float>& samples, double peakDbfs) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  if (peak <= 0) return;
  // A peak of 0.25 with a target of 0 dBFS gives a scale of 4.
  const auto scale = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& sample : samples) sample *= scale;
}

void fadeEnds(std::vector<float>& samples, double fadeInMs, double fadeOutMs) {
  const std::size_t size = samples.size();
  // Both fades are capped at the sound's length. On a very short sound they can overlap, and their
  // gains then multiply.
  const std::size_t in = std::min(size, static_cast<std::size_t>(fadeInMs * kSampleRate / 1000.0));
  const std::size_t out =
      std::min(size, static_cast<std::size_t>(fadeOutMs * kSampleRate / 1000.0));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(fadeGain(i, in));
  for (std::size_t i = 0; i < out; ++i)
    samples[size - 1 - i] *= static_cast<float>(fadeGain(i, out));
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float sample : samples) {
    // Clamped before the cast, since converting an out-of-range double is undefined: 1.0 becomes
    // 32767 and -1.2 becomes -32767.
    const double scaled = std::clamp(std::round(sample * 32767.0), -32767.0, 32767.0);
    pcm.push_back(static_cast<std::int16_t>(scaled));
  }
  return pcm;
}

}  // namespace zarvella::sound
