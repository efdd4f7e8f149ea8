/*
 * Reads a voice, its optional effect groups and its notes, checking each number against a range as
 * it is read. parseVoice fills the voice and calls one small reader per group that is present;
 * parseNotes does the same for a list of notes. Each group reader refuses fields it did not read,
 * so a misspelt name is reported inside its own group. Absent settings either keep the default of
 * the recipe struct or take one given here.
 */
#include "voice_parser.hpp"

#include "pitch.hpp"

namespace zarvella::sound {

namespace {

// Ten minutes, the upper limit for the times in this file. A note's start is also held to the
// sound's own length.
constexpr double kLongestMs = 600000;

Wave readWave(const Fields& wave) {
  return wave.choice<Wave>({{"sine", Wave::Sine},
                            {"square", Wave::Square},
                            {"saw", Wave::Saw},
                            {"triangle", Wave::Triangle},
                            {"noise", Wave::Noise}});
}

Envelope readEnvelope(Fields fields) {
  Envelope envelope;
  // Passing the member as its own default keeps the struct's value when the field is absent.
  envelope.attackMs = fields.numberOr("attack_ms", 0, kLongestMs, envelope.attackMs);
  envelope.decayMs = fields.numberOr("decay_ms", 0, kLongestMs, envelope.decayMs);
  envelope.sustain = fields.numberOr("sustain", 0, 1, envelope.sustain);
  envelope.releaseMs = fields.numberOr("release_ms", 0, kLongestMs, envelope.releaseMs);
  fields.rejectUnread();
  return envelope;
}

Filter readFilter(Fields fields) {
  Filter filter;
  filter.type = fields.field("type").choice<FilterType>({{"lowpass", FilterType::LowPass},
                                                         {"highpass", FilterType::HighPass},
                                                         {"bandpass", FilterType::BandPass}});
  filter.cutoffHz = fields.number("cutoff_hz", 20, 20000);
  // Assigned only when present, so a filter without a sweep keeps the struct's initial value.
  if (fields.has("to_cutoff_hz")) filter.toCutoffHz = fields.number("to_cutoff_hz", 20, 20000);
  // The sign is allowed, so the envelope can move the cutoff down as well as up.
  filter.envelopeHz = fields.numberOr("envelope_hz", -20000, 20000, 0);
  if (fields.has("q")) filter.q = fields.number("q", 0.3, 30);
  fields.rejectUnread();
  return filter;
}

std::vector<Filter> readFilters(const Fields& list) {
  std::vector<Filter> filters;
  for (std::size_t i = 0; i < list.size(); ++i) filters.push_back(readFilter(list.item(i)));
  return filters;
}

PitchDrop readPitchDrop(Fields fields) {
  PitchDrop drop;
  drop.semitones = fields.number("semitones", -48, 48);
  drop.ms = fields.number("ms", 0.1, kLongestMs);
  fields.rejectUnread();
  return drop;
}

Vibrato readVibrato(Fields fields) {
  Vibrato vibrato;
  vibrato.rateHz = fields.number("rate_hz", 0, 30);
  vibrato.cents = fields.number("cents", 0, 1200);
  vibrato.delayMs = fields.numberOr("delay_ms", 0, kLongestMs, 0);
  fields.rejectUnread();
  return vibrato;
}

Unison readUnison(Fields fields) {
  Unison unison;
  unison.count = fields.field("count").integer(1, 8);
  unison.detuneCents = fields.numberOr("detune_cents", 0, 100, 0);
  fields.rejectUnread();
  return unison;
}

Lfo readLfo(Fields fields) {
  Lfo lfo;
  if (fields.has("shape")) {
    lfo.shape = fields.field("shape").choice<LfoShape>(
        {{"sine", LfoShape::Sine}, {"random", LfoShape::Random}, {"smooth", LfoShape::Smooth}});
  }
  lfo.rateHz = fields.number("rate_hz", 0.01, 500);
  lfo.depth = fields.numberOr("depth", 0, 1, 0);
  lfo.cutoffHz = fields.numberOr("cutoff_hz", -20000, 20000, 0);
  // The limit of 1000000000 fits both a signed and an unsigned 32-bit integer, so the cast loses
  // nothing. Without the field the struct's own seed stays.
  if (fields.has("seed"))
    lfo.seed = static_cast<std::uint32_t>(fields.field("seed").integer(0, 1000000000));
  fields.rejectUnread();
  return lfo;
}

// Serves both the start of a note and the target of its sweep, each with a pair of keys. Zero
// means that neither key was given; it cannot be mistaken for a real value, as hertz start at 1
// and MIDI note 0 is about 8.2 Hz.
double readFrequency(Fields& note, std::string_view pitchKey, std::string_view hzKey) {
  if (note.has(pitchKey) && note.has(hzKey)) {
    note.fail("give '" + std::string(pitchKey) + "' or '" + std::string(hzKey) + "', not both");
  }
  if (note.has(pitchKey)) return midiToHz(readMidiPitch(note.field(pitchKey)));
  if (note.has(hzKey)) return note.number(hzKey, 1, 20000);
  return 0;
}

Note readNote(Fields fields, bool pitched, double soundLengthMs) {
  Note note;
  note.atMs = fields.number("at_ms", 0, kLongestMs);
  // A note starting exactly at the end is refused too: in a 50 ms sound 49.9 passes and 50 fails.
  // Its length is not compared with the sound's, so it may run past the end.
  if (note.atMs >= soundLengthMs) {
    fields.field("at_ms").fail(showNumber(note.atMs) + " ms is not before the sound's end (" +
                               showNumber(soundLengthMs) + " ms)");
  }
  note.lengthMs = fields.number("length_ms", 0.1, kLongestMs);
  note.freqHz = readFrequency(fields, "pitch", "freq_hz");
  note.toFreqHz = readFrequency(fields, "to_pitch", "to_hz");
  // Noise may leave the pitch out, and its frequency then stays 0.
  if (pitched && note.freqHz == 0) fields.fail("needs 'pitch' or 'freq_hz'");
  // For pitched voices the check above has already caught this, so it matters for noise: a sweep
  // target alone has nothing to start from.
  if (note.toFreqHz != 0 && note.freqHz == 0)
    fields.fail("a sweep ('to_pitch' or 'to_hz') needs a starting pitch");
  note.gain = fields.numberOr("gain", 0, 8, 1);
  fields.rejectUnread();
  return note;
}

}  // namespace

// A number may have a fraction, which allows pitches between the semitones; a name goes through
// noteNameToMidi. Numbers outside 0 to 127 are refused.
double readMidiPitch(const Fields& pitch) {
  if (pitch.isNumber()) return pitch.number(0, 127);
  const std::string name = pitch.text();
  const auto midi = noteNameToMidi(name);
  if (!midi) pitch.fail("'" + name + "' is not a note name like A4, C#5 or Bb3");
  return *midi;
}

// Unread fields are left alone here because "notes" may still be waiting for the caller; calling
// rejectUnread at this point would refuse it.
Voice parseVoice(Fields& fields, std::uint32_t defaultSeed) {
  Voice voice;
  voice.wave = readWave(fields.field("wave"));
  voice.gain = fields.numberOr("gain", 0, 8, 1);
  voice.ratio = fields.numberOr("ratio", 0.01, 32, 1);
  voice.pulseWidth = fields.numberOr("pulse_width", 0.05, 0.95, 0.5);
  voice.reverbSend = fields.numberOr("reverb_send", 0, 1, 1);
  // A seed in the recipe replaces the default entirely, so two voices given the same number share
  // a seed.
  voice.seed = fields.has("seed")
                   ? static_cast<std::uint32_t>(fields.field("seed").integer(0, 1000000000))
                   : defaultSeed;
  if (auto group = fields.optionalField("envelope")) voice.envelope = readEnvelope(*group);
  if (auto list = fields.optionalField("filters")) voice.filters = readFilters(*list);
  if (auto group = fields.optionalField("pitch_drop")) voice.pitchDrop = readPitchDrop(*group);
  if (auto group = fields.optionalField("vibrato")) voice.vibrato = readVibrato(*group);
  if (auto group = fields.optionalField("unison")) voice.unison = readUnison(*group);
  if (auto group = fields.optionalField("lfo")) voice.lfo = readLfo(*group);
  return voice;
}

// Keeps the order of the list and does not sort by time. An empty list gives no notes and is not
// an error here.
std::vector<Note> parseNotes(const Fields& notes, bool pitched, double soundLengthMs) {
  std::vector<Note> result;
  for (std::size_t i = 0; i < notes.size(); ++i)
    result.push_back(readNote(notes.item(i), pitched, soundLengthMs));
  return result;
}

}  // namespace zarvella::sound
