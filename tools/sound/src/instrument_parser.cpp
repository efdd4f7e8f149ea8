/*
 * Reads named lists of voices and later expands an instrument into parts, one for each voice.
 * Seeds are spread by position, so layers and instruments start from different ones.
 */
#include "instrument_parser.hpp"

#include "voice_parser.hpp"

namespace zarvella::sound {

namespace {

std::vector<Voice> readInstrument(Fields fields, std::uint32_t seed) {
  const Fields list = fields.field("voices");
  if (list.size() == 0) list.fail("an instrument needs at least one voice");
  std::vector<Voice> voices;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Fields voiceFields = list.item(i);
    // From a seed of 5000 the voices are handed 5000, 5101 and 5202.
    voices.push_back(parseVoice(voiceFields, seed + static_cast<std::uint32_t>(i) * 101));
    voiceFields.rejectUnread();
  }
  fields.rejectUnread();
  return voices;
}

}  // namespace

Instruments parseInstruments(const Fields& instruments, std::uint32_t seed) {
  Instruments result;
  for (const auto& [name, fields] : instruments.members()) {
    // The seed depends on the place in the list, so an instrument added ahead of others changes
    // the seeds of those after it.
    seed += 1009;
    result.emplace(name, readInstrument(fields, seed));
  }
  return result;
}

const std::vector<Voice>& findInstrument(const Instruments& instruments, const Fields& name) {
  const auto found = instruments.find(name.text());
  if (found == instruments.end()) name.fail("no instrument named '" + name.text() + "'");
  // The reference points into the map, so it must not outlive it.
  return found->second;
}

void addInstrumentParts(const std::vector<Voice>& voices, double gain, std::uint32_t seedOffset,
                        const std::vector<Note>& notes, std::vector<Part>& parts) {
  // Each voice is copied, so gain and seed offset never build up in the shared instrument.
  for (Voice voice : voices) {
    voice.gain *= gain;
    voice.seed += seedOffset;  // the same drum on two tracks still varies
    parts.push_back({voice, notes});
  }
}

}  // namespace zarvella::sound
