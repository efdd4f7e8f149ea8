/*
 * Reads a WAV file into samples between -1 and 1, along with its rate, channels, frame count and
 * whether it carries the render's signature. readWav walks the chunks once, remembering the format
 * and the data, and decodes only after the walk, so their order in the file does not matter. A
 * Chunk holds offsets into the bytes owned by WavBytes, not a copy. Problems found in the contents
 * end in fail, which throws AudioFileError with the file's name in front.
 */
#include <cmath>
#include <cstring>
#include <optional>

#include "byte_io.hpp"
#include "wav_signature.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
// This tag only says that the real one stands further on in the format chunk.
constexpr int kFormatExtensible = 0xFFFE;

struct Format {
  int tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

struct Chunk {
  std::string id;
  std::size_t at = 0;
  std::size_t size = 0;
};

class WavBytes {
 public:
  WavBytes(std::string name, std::vector<std::uint8_t> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw AudioFileError(name_ + ": " + problem);
  }

  std::vector<Chunk> chunks() const {
    // The size test comes first so that the two reads stay inside the bytes.
    if (bytes_.size() < 12 || getText(bytes_, 0, 4) != "RIFF" || getText(bytes_, 8, 4) != "WAVE")
      fail("not a WAV file");
    std::vector<Chunk> found;
    std::size_t at = 12;
    // The loop needs room for a whole 8-byte chunk header; fewer bytes left at the end are
    // ignored.
    while (at + 8 <= bytes_.size()) {
      const std::size_t size = getLe(bytes_, at + 4, 4);
      const std::size_t available =
          std::min(size, bytes_.size() - (at + 8));  // a cut-off file keeps what it has
      found.push_back({getText(bytes_, at, 4), at + 8, available});
      // RIFF chunks start on even offsets, and the padding byte is not counted in the size: a
      // 5-byte chunk moves on by 8 + 5 + 1 = 14. The stated size is used rather than the available
      // one, so a cut-off chunk ends the loop.
      at += 8 + size + (size % 2);
    }
    return found;
  }

  Format format(const Chunk& chunk) const {
    if (chunk.size < 16) fail("its format chunk is too short");
    Format format{static_cast<int>(getLe(bytes_, chunk.at, 2)),
                  static_cast<int>(getLe(bytes_, chunk.at + 2, 2)),
                  static_cast<int>(getLe(bytes_, chunk.at + 4, 4)),
                  static_cast<int>(getLe(bytes_, chunk.at + 14, 2))};
    // The sub-format begins at byte 24 and its first two bytes hold the real tag, hence the
    // minimum of 26. A shorter chunk keeps the extensible tag and is refused below.
    if (format.tag == kFormatExtensible && chunk.size >= 26)
      format.tag = static_cast<int>(getLe(bytes_, chunk.at + 24, 2));
    const bool pcm = format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 ||
                                                  format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm && !floating) fail("its sample format is not 8/16/24/32-bit PCM or 32-bit float");
    // A sample rate too large for an int turns negative in the cast and is refused here as well.
    if (format.channels < 1 || format.sampleRate < 1)
      fail("its format chunk has no channels or no sample rate");
    return format;
  }

  // Searches the chunk's text for the tag name and the signature instead of walking its entries,
  // so it does not depend on their order.
  bool renderedHere(const Chunk& chunk) const {
    const std::string body = getText(bytes_, chunk.at, chunk.size);
    return body.starts_with("INFO") && body.find("ISFT") != std::string::npos &&
           body.find(kRenderSignature) != std::string::npos;
  }

  void decode(const Chunk& data, const Format& format, WavPart part, WavContents& out) const {
    const int bytesPerSample = format.bits / 8;
    // Rounds down, so a partial sample at the end is dropped: 1001 bytes of 16-bit stereo give 500
    // samples and 250 frames.
    const std::size_t count = data.size / static_cast<std::size_t>(bytesPerSample);
    out.frames = count / static_cast<std::size_t>(format.channels);
    // The frame count comes from sizes alone, so asking only for the header skips the decoding and
    // leaves the samples and the full-scale count untouched.
    if (part == WavPart::HeaderOnly) return;
    out.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = data.at + i * static_cast<std::size_t>(bytesPerSample);
      const auto [value, full] = sample(at, format);
      out.samples.push_back(value);
      if (full) ++out.fullScaleSamples;
    }
  }

 private:
  // Returns the scaled value and whether the stored one was at the limit of its format. The flag
  // is taken before scaling, because the highest PCM value ends up just below 1.
  std::pair<float, bool> sample(std::size_t at, const Format& format) const {
    const std::uint64_t raw = getLe(bytes_, at, format.bits / 8);
    if (format.tag == kFormatFloat) {
      float value = 0;
      const auto bits = static_cast<std::uint32_t>(raw);
      std::memcpy(&value, &bits, sizeof value);
      return {value, std::abs(value) >= 1.0f};
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
    if (format.bits == 8)
      return {static_cast<float>((static_cast<double>(raw) - 128.0) / 128.0),
              raw == 0 || raw == 255};
    const std::int64_t top = std::int64_t{1} << (format.bits - 1);
    std::int64_t value = static_cast<std::int64_t>(raw);
    // Restores the sign of two's complement: in 16 bits top is 32768, so 65535 becomes -1. The
    // 64-bit type leaves room for the same step on 32-bit samples.
    if (value >= top) value -= 2 * top;
    return {static_cast<float>(static_cast<double>(value) / static_cast<double>(top)),
            value == top - 1 || value == -top};
  }

  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

WavContents readWav(const std::filesystem::path& file, WavPart part) {
  const WavBytes wav(file.string(), readBytes(file.string()));
  std::optional<Format> format;
  std::optional<Chunk> data;
  WavContents contents;
  for (const Chunk& chunk : wav.chunks()) {
    if (chunk.id == "fmt ") format = wav.format(chunk);
    // If a chunk type occurs twice, the last one counts.
    if (chunk.id == "data") data = chunk;
    if (chunk.id == "LIST" && wav.renderedHere(chunk)) contents.renderedHere = true;
  }
  if (!format) wav.fail("has no format chunk");
  if (!data) wav.fail("has no sound data");
  contents.sampleRate = format->sampleRate;
  contents.channels = format->channels;
  wav.decode(*data, *format, part, contents);
  return contents;
}

}  // namespace zarvella::sound
