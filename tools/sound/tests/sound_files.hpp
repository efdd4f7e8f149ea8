#pragma once

// Hand-made sound files, standing in for recordings a publisher might drop in.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zarvella::sound::testing {

struct WavLayout {
  int formatTag = 1;  // 1 integer PCM, 3 float
  int bits = 16;
  int channels = 1;
  int sampleRate = 44100;
};

// Samples in -1..1 (1 is written as the format's top value).
std::vector<std::uint8_t> makeWav(const WavLayout& layout, const std::vector<double>& samples);

// A minimal Ogg stream: the codec header page and a last page carrying the granule position.
std::vector<std::uint8_t> makeOgg(const std::string& codec, std::uint32_t rateOrPreSkip,
                                  std::uint64_t lastGranule);

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A quiet 440 Hz tone of the given length, as a publisher's recording.
void writeRecording(const std::filesystem::path& file, double lengthMs, double level = 0.5);

}  // namespace zarvella::sound::testing
