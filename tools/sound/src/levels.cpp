/*
 * Measures loudness in one pass over the samples, keeping the largest magnitude and the sum of
 * squares, then converts both to decibels. An empty sound reads minus infinity on both, without a
 * division by zero.
 */
#include "zarvella/sound/levels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvella::sound {

namespace {

// Full scale (1.0) gives 0 dB and 0.5 gives about -6; zero is handled apart because its logarithm
// is not finite.
double toDbfs(double level) {
  return level > 0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

}  // namespace

Levels measureLevels(const WavContents& sound) {
  double peak = 0;
  double energy = 0;
  for (float sample : sound.samples) {
    peak = std::max(peak, static_cast<double>(std::abs(sample)));
    energy += static_cast<double>(sample) * sample;
  }
  Levels levels;
  levels.peakDbfs = toDbfs(peak);
  levels.rmsDbfs = sound.samples.empty()
                       ? toDbfs(0)
                       : toDbfs(std::sqrt(energy / static_cast<double>(sound.samples.size())));
  levels.silent = levels.peakDbfs < kSilentBelowDbfs;
  levels.clipped = sound.fullScaleSamples > 0;
  return levels;
}

}  // namespace zarvella::sound
