#pragma once

// Reading and writing WAV files. What this tool writes carries a signature,
// so a recording a publisher dropped in is never overwritten by a render.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "zarvella/sound/render.hpp"

namespace zarvella::sound {

class AudioFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void writeWav(const std::filesystem::path& file, const Pcm& pcm);

struct WavContents {
  int sampleRate = 0;
  int channels = 0;
  std::size_t frames = 0;
  std::vector<float> samples;        // interleaved, -1..1
  std::size_t fullScaleSamples = 0;  // at the very top or bottom of the format's range
  bool renderedHere = false;         // written by this tool, not a recording
};

enum class WavPart { Everything, HeaderOnly };

// Reads 8/16/24/32-bit PCM and 32-bit float; throws AudioFileError naming the file.
// HeaderOnly leaves the samples out (frames and the signature are still read).
WavContents readWav(const std::filesystem::path& file, WavPart part = WavPart::Everything);

}  // namespace zarvella::sound
