/*
 * Builds one SoundRecipe from its entry in the recipe file. parseSound reads the shared settings,
 * then either hands the song to parseSong or reads voices itself, where each list item is a voice
 * of its own or a use of a named instrument. The length must be known before any notes are read,
 * because they are checked against it. Noise seeds come from the sound's name and the voice's
 * place in the list, so the same recipe gives the same seeds again.
 */
#include "sound_parser.hpp"

#include <algorithm>

#include "instrument_parser.hpp"
#include "song_parser.hpp"
#include "voice_parser.hpp"

namespace zarvella::sound {

namespace {

constexpr double kLongestSoundMs = 600000;

// Each sound's noise is its own, and stays the same from one build to the next.
std::uint32_t seedOf(const std::string& name) {
  // This is the 32-bit FNV-1a hash, which relies on unsigned wraparound. Changing its constants or
  // the modulus changes the default seeds, and with them the noise of existing sounds.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash % 1000000u;
}

Reverb readReverb(Fields fields) {
  Reverb reverb;
  reverb.mix = fields.number("mix", 0, 1);
  reverb.room = fields.numberOr("room", 0, 1, reverb.room);
  reverb.damping = fields.numberOr("damping", 0, 1, reverb.damping);
  fields.rejectUnread();
  return reverb;
}

// One voice that is not noise is enough to make a pitch compulsory on every note of the
// instrument.
bool anyPitched(const std::vector<Voice>& voices) {
  return std::any_of(voices.begin(), voices.end(),
                     [](const Voice& v) { return v.wave != Wave::Noise; });
}

// An instrument playing notes: {"instrument": "brass", "gain": 0.6, "notes": [...]}.
void readInstrumentUse(Fields& fields, std::uint32_t seedOffset, const Instruments& instruments,
                       SoundRecipe& recipe) {
  if (fields.has("wave"))
    fields.fail("give either 'wave' (a voice of its own) or 'instrument', not both");
  const std::vector<Voice>& instrument = findInstrument(instruments, fields.field("instrument"));
  const double gain = fields.numberOr("gain", 0, 8, 1);
  // The notes are parsed once and shared by all the instrument's voices.
  const std::vector<Note> notes =
      parseNotes(fields.field("notes"), anyPitched(instrument), recipe.lengthMs);
  addInstrumentParts(instrument, gain, seedOffset, notes, recipe.parts);
}

// The voice comes first because its wave decides whether its notes need a pitch.
void readVoice(Fields& fields, std::uint32_t seed, SoundRecipe& recipe) {
  Part part;
  part.voice = parseVoice(fields, seed);
  part.notes = parseNotes(fields.field("notes"), part.voice.wave != Wave::Noise, recipe.lengthMs);
  recipe.parts.push_back(std::move(part));
}

void readVoices(const Fields& list, const Instruments& instruments, SoundRecipe& recipe) {
  if (list.size() == 0) list.fail("a sound needs at least one voice");
  for (std::size_t i = 0; i < list.size(); ++i) {
    Fields fields = list.item(i);
    // The seed depends on the position: the third item gets offset 202. Reordering the list
    // therefore changes the default seeds of the moved voices.
    const auto seed = static_cast<std::uint32_t>(i) * 101;
    if (fields.has("instrument")) {
      // Only the offset is passed here, since parseSound already gave the name's seed to
      // parseInstruments.
      readInstrumentUse(fields, seed, instruments, recipe);
    } else {
      readVoice(fields, seedOf(recipe.name) + seed, recipe);
    }
    // This check waits until either branch has read its fields, notes included; any earlier and
    // valid fields would count as unknown.
    fields.rejectUnread();
  }
}

}  // namespace

SoundRecipe parseSound(const std::string& name, Fields fields) {
  SoundRecipe recipe;
  recipe.name = name;
  // Equal flags mean both or neither were given, and both cases are errors.
  if (fields.has("song") == fields.has("voices")) fields.fail("give either 'voices' or 'song'");
  if (fields.has("song") && fields.has("length_ms")) {
    fields.field("length_ms").fail("the song's tempo and bars set the length; leave this out");
  }
  recipe.fadeInMs = fields.numberOr("fade_in_ms", 0, 10000, recipe.fadeInMs);
  recipe.fadeOutMs = fields.numberOr("fade_out_ms", 0, 10000, recipe.fadeOutMs);
  recipe.limitDb = fields.numberOr("limit_db", 0, 24, 0);
  if (auto reverb = fields.optionalField("reverb")) recipe.reverb = readReverb(*reverb);
  if (fields.has("song")) {
    parseSong(fields.field("song"), recipe, seedOf(name));
  } else {
    recipe.lengthMs = fields.number("length_ms", 1, kLongestSoundMs);
    Instruments instruments;
    if (auto group = fields.optionalField("instruments"))
      instruments = parseInstruments(*group, seedOf(name));
    readVoices(fields.field("voices"), instruments, recipe);
  }
  // This has to follow both branches, as a song's length is known only after parseSong. Fades that
  // add up to exactly the sound's length are allowed.
  if (recipe.fadeInMs + recipe.fadeOutMs > recipe.lengthMs)
    fields.fail("the fades are longer than the sound");
  fields.rejectUnread();
  return recipe;
}

}  // namespace zarvella::sound
