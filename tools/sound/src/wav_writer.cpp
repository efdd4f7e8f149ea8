/*
 * Writes 16-bit PCM as a WAV file with a format chunk, a software tag and the samples, in that
 * order. The whole file is built in memory and written in one go; readWav recognises it by the
 * tag.
 */
#include "byte_io.hpp"
#include "wav_signature.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace {

std::vector<std::uint8_t> softwareTag() {
  std::vector<std::uint8_t> tag;
  std::string value(kRenderSignature);
  value.push_back('\0');
  // RIFF needs even lengths. The 14-character signature plus its zero makes 15, so one more zero
  // brings it to 16.
  if (value.size() % 2 != 0) value.push_back('\0');
  putText(tag, "INFO");
  putText(tag, "ISFT");
  putLe(tag, value.size(), 4);
  putText(tag, value);
  return tag;
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Pcm& pcm) {
  const std::uint64_t dataBytes = pcm.samples.size() * 2;
  const std::vector<std::uint8_t> tag = softwareTag();
  std::vector<std::uint8_t> out;
  out.reserve(64 + dataBytes);
  putText(out, "RIFF");
  // Counts everything after this field: 72 bytes with the present tag, plus the samples, so 100
  // samples give 272. A new chunk must be added to this sum.
  putLe(out, 4 + (8 + 16) + (8 + tag.size()) + (8 + dataBytes), 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // integer PCM
  putLe(out, static_cast<std::uint64_t>(pcm.channels), 2);
  putLe(out, static_cast<std::uint64_t>(pcm.sampleRate), 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  putLe(out, static_cast<std::uint64_t>(pcm.sampleRate * pcm.channels * 2), 4);
  putLe(out, static_cast<std::uint64_t>(pcm.channels * 2), 2);
  putLe(out, 16, 2);
  putText(out, "LIST");
  putLe(out, tag.size(), 4);
  out.insert(out.end(), tag.begin(), tag.end());
  putText(out, "data");
  putLe(out, dataBytes, 4);
  // The cast keeps the bit pattern, so -1 is stored as 0xFFFF.
  for (std::int16_t sample : pcm.samples) putLe(out, static_cast<std::uint16_t>(sample), 2);
  writeBytes(file.string(), out);
}

}  // namespace zarvella::sound
