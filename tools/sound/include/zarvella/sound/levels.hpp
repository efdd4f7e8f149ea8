#pragma once

// How loud a sound is, for the listening check.

#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

inline constexpr double kSilentBelowDbfs = -60.0;

struct Levels {
  double peakDbfs = 0;  // -infinity for digital silence
  double rmsDbfs = 0;
  bool silent = false;
  bool clipped = false;  // a sample touches full scale
};

Levels measureLevels(const WavContents& sound);

}  // namespace zarvella::sound
