/*
 * Builds small WAV and Ogg files byte by byte in memory and writes them to disk. The put helpers
 * append to one growing vector, so the order of the calls is the layout of the file, and sizes are
 * worked out before the data they describe is added. For a WAV, encode turns a sample into bits
 * and put cuts them to the sample's width. An Ogg file is two pages, and the granule on the second
 * carries the length.
 */
#include "sound_files.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

namespace zarvella::sound::testing {

namespace {

// Writes the lowest byte first, as WAV and Ogg fields need: 0x1234 in 2 bytes gives 34 12. Higher
// bytes that don't fit are dropped.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Bytes past the eighth of a wider field are zero (a shift by 64 or more is undefined).
  for (int i = 0; i < bytes; ++i) {
    out.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : std::uint8_t{0});
  }
}

// Copies the characters with no terminator or length, as chunk tags need.
void put(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Positive and negative samples are scaled apart so that both ends of an integer range are
// reached: in 16 bits, 1 gives 32767 and -1 gives -32768.
std::uint64_t encode(const WavLayout& layout, double sample) {
  if (layout.formatTag == 3) {
    const auto value = static_cast<float>(sample);
    std::uint32_t bits = 0;
    // Copies the bit pattern; a cast to an integer would convert the value and lose the fraction.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  // 8-bit WAV samples are unsigned around 128: -1 gives 0, 0 gives 128 and 1 gives 255.
  if (layout.bits == 8)
    return static_cast<std::uint64_t>(std::lround(128 + sample * (sample >= 0 ? 127.0 : 128.0)));
  const double top = std::pow(2.0, layout.bits - 1);
  const auto value = static_cast<std::int64_t>(std::lround(sample * (sample >= 0 ? top - 1 : top)));
  // The conversion keeps the two's complement bits, so -32768 cut to 2 bytes is 00 80.
  return static_cast<std::uint64_t>(value);
}

std::vector<std::uint8_t> oggPage(std::uint64_t granule, std::uint32_t sequence,
                                  const std::vector<std::uint8_t>& packet) {
  std::vector<std::uint8_t> page;
  put(page, "OggS");
  page.push_back(0);                      // version
  page.push_back(sequence == 0 ? 2 : 4);  // first / last page
  put(page, granule, 8);
  put(page, 1234, 4);  // serial
  put(page, sequence, 4);
  put(page, 0, 4);  // checksum, not checked by length reading
  // One segment holds the whole packet, so a packet must stay under 255 bytes. Those made here
  // have 30, 19 and 40.
  page.push_back(1);
  page.push_back(static_cast<std::uint8_t>(packet.size()));
  page.insert(page.end(), packet.begin(), packet.end());
  return page;
}

}  // namespace

// Samples of several channels are interleaved: six samples in stereo make three frames.
std::vector<std::uint8_t> makeWav(const WavLayout& layout, const std::vector<double>& samples) {
  const int bytesPerSample = layout.bits / 8;
  const std::size_t dataBytes = samples.size() * static_cast<std::size_t>(bytesPerSample);
  std::vector<std::uint8_t> out;
  put(out, "RIFF");
  // Counts what follows this field: 4 for the WAVE tag, 24 for the format chunk with its header, 8
  // for the data chunk's header, then the data.
  put(out, 4 + 24 + 8 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  put(out, 16, 4);
  put(out, static_cast<std::uint64_t>(layout.formatTag), 2);
  put(out, static_cast<std::uint64_t>(layout.channels), 2);
  put(out, static_cast<std::uint64_t>(layout.sampleRate), 4);
  put(out, static_cast<std::uint64_t>(layout.sampleRate * layout.channels * bytesPerSample), 4);
  put(out, static_cast<std::uint64_t>(layout.channels * bytesPerSample), 2);
  put(out, static_cast<std::uint64_t>(layout.bits), 2);
  put(out, "data");
  put(out, dataBytes, 4);
  for (double sample : samples) put(out, encode(layout, sample), bytesPerSample);
  return out;
}

// The second argument is the sample rate for "vorbis". Any other codec name gives an Opus header,
// where it is the pre-skip.
std::vector<std::uint8_t> makeOgg(const std::string& codec, std::uint32_t rateOrPreSkip,
                                  std::uint64_t lastGranule) {
  std::vector<std::uint8_t> header;
  if (codec == "vorbis") {
    header.push_back(1);
    put(header, "vorbis");
    put(header, 0, 4);    // version
    header.push_back(2);  // channels
    put(header, rateOrPreSkip, 4);
    put(header, 0, 12);  // bitrates
    header.push_back(0xb8);
    header.push_back(1);
  } else {
    put(header, "OpusHead");
    header.push_back(1);  // version
    header.push_back(2);  // channels
    put(header, rateOrPreSkip, 2);
    // Opus granules count at 48 kHz whatever rate stands here.
    put(header, 48000, 4);
    put(header, 0, 3);
  }
  std::vector<std::uint8_t> bytes = oggPage(0, 0, header);
  const std::vector<std::uint8_t> audio(40, 0x55);
  const std::vector<std::uint8_t> last = oggPage(lastGranule, 1, audio);
  bytes.insert(bytes.end(), last.begin(), last.end());
  return bytes;
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void writeRecording(const std::filesystem::path& file, double lengthMs, double level) {
  // 44.1 samples to the millisecond, so 10 ms gives 441; it must match the default layout's rate
  // used below.
  std::vector<double> samples(static_cast<std::size_t>(lengthMs * 44.1));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = level * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0);
  writeFile(file, makeWav({}, samples));
}

}  // namespace zarvella::sound::testing
