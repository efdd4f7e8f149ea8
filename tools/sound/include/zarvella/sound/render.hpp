#pragma once

// Turns one recipe into finished 16-bit samples: mixed, reverberated, looped
// round if it is the music, its peaks limited if asked, peak-normalised to -1 dBFS and faded at
// both ends.

#include <cstdint>
#include <vector>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

inline constexpr double kPeakDbfs = -1.0;

struct Pcm {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<std::int16_t> samples;
};

// The mix before mastering, as long as the recipe says.
std::vector<float> mixSound(const SoundRecipe& recipe);

Pcm renderSound(const SoundRecipe& recipe);

}  // namespace zarvella::sound
