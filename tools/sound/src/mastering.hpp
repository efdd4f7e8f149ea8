#pragma once

// The last steps every sound goes through, so they all end up alike: no DC
// offset, the same peak level, no click at either end, never clipped.

#include <cstdint>
#include <vector>

namespace zarvella::sound {

void removeDcOffset(std::vector<float>& samples);

// Scales so the loudest sample sits at peakDbfs; silence stays silence.
void normalisePeak(std::vector<float>& samples, double peakDbfs);

void fadeEnds(std::vector<float>& samples, double fadeInMs, double fadeOutMs);

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace zarvella::sound
