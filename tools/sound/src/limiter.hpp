#pragma once

// A look-ahead peak limiter: brings the loudest hits down by up to this many
// decibels so that, once normalised, the body of the sound comes up to match.
// Short, spiky sounds otherwise sound much quieter than held ones.

#include <vector>

namespace zarvella::sound {

void limitPeaks(std::vector<float>& samples, double reductionDb);

}  // namespace zarvella::sound
