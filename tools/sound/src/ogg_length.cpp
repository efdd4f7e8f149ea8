/*
 * Finds how long an Ogg file plays without decoding its audio: the first page gives the sample
 * rate and the samples to skip, the last page gives the running total. The header has to be read
 * first, since its size check keeps the backward search from starting below zero.
 */
#include "zarvella/sound/ogg_length.hpp"

#include "byte_io.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace {

constexpr std::size_t kPageHeader = 27;
// Opus granule positions count at this rate, whatever the rate of the original recording.
constexpr double kOpusRate = 48000;

struct Stream {
  double rate = 0;
  double skip = 0;  // Opus pre-skip, in samples
};

// The first packet of the first page tells the codec and its sample rate.
Stream readHeader(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (bytes.size() < kPageHeader || getText(bytes, 0, 4) != "OggS")
    throw AudioFileError(name + ": not an Ogg file");
  // Byte 26 holds the number of one-byte segment sizes that follow the fixed header. With one
  // segment the packet starts at byte 28.
  const std::size_t segments = bytes[26];
  const std::size_t packet = kPageHeader + segments;
  if (bytes.size() >= packet + 16 && getText(bytes, packet, 7) == "\x01vorbis") {
    return {static_cast<double>(getLe(bytes, packet + 12, 4)), 0};
  }
  if (bytes.size() >= packet + 16 && getText(bytes, packet, 8) == "OpusHead") {
    return {kOpusRate, static_cast<double>(getLe(bytes, packet + 10, 2))};
  }
  throw AudioFileError(name + ": an Ogg file, but neither Vorbis nor Opus");
}

// The granule position of the last page is the number of samples played.
double lastGranule(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  // Searches backwards, so the first match is the last page. The first offset tried is the size
  // minus 27, which leaves room for a whole header: 73 in a file of 100 bytes.
  for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
    if (bytes[at] == 'O' && getText(bytes, at, 4) == "OggS")
      return static_cast<double>(getLe(bytes, at + 6, 8));
  }
  throw AudioFileError(name + ": no Ogg page found");
}

}  // namespace

double oggLengthMs(const std::filesystem::path& file) {
  const std::string name = file.string();
  const std::vector<std::uint8_t> bytes = readBytes(name);
  const Stream stream = readHeader(bytes, name);
  if (stream.rate <= 0) throw AudioFileError(name + ": its header has no sample rate");
  const double samples = lastGranule(bytes, name) - stream.skip;
  // A total that does not exceed the pre-skip gives 0 instead of a negative length.
  return samples > 0 ? samples * 1000.0 / stream.rate : 0;
}

}  // namespace zarvella::sound
