/*
 * Expands a song into notes with absolute times and stores them as parts of a looping recipe.
 * Tempo and metre are read first, because patterns and bar positions depend on them. Each track
 * then names an instrument and lists an entry for each bar, and a named pattern is played at that
 * bar's place. The length covers exactly the written bars, not the notes' release.
 */
#include "song_parser.hpp"

#include "instrument_parser.hpp"
#include "pitch.hpp"
#include "song_patterns.hpp"

namespace zarvella::sound {

namespace {

struct Timing {
  int beatsPerBar = 4;
  int bars = 1;
  double msPerBeat = 500;
};

std::vector<Note> playBar(const Pattern& pattern, int transpose, int bar, const Timing& timing) {
  std::vector<Note> notes;
  for (const PatternNote& hit : pattern) {
    Note note;
    // Bars count from 0: beat 1.5 of bar 2, with four beats of 500 ms to a bar, falls at (8 + 1.5)
    // * 500 = 4750 ms.
    note.atMs = (bar * timing.beatsPerBar + hit.startBeat) * timing.msPerBeat;
    note.lengthMs = hit.lengthBeats * timing.msPerBeat;
    // Transposed in semitones before the conversion to hertz, so the intervals of the pattern are
    // kept.
    note.freqHz = midiToHz(hit.midi + transpose);
    note.gain = hit.gain;
    notes.push_back(note);
  }
  return notes;
}

std::vector<Note> readTrackBars(const Fields& bars, const Patterns& patterns,
                                const Timing& timing) {
  // A track has to account for every bar of the song, so even a silent bar needs an entry.
  if (bars.size() != static_cast<std::size_t>(timing.bars)) {
    bars.fail("lists " + std::to_string(bars.size()) + " bars, the song has " +
              std::to_string(timing.bars));
  }
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    const Fields entry = bars.item(bar);
    const auto use = parsePatternUse(entry.text());
    // An entry that yields no pattern use is a rest: it adds no notes, but the bar count still
    // moves on.
    if (!use) continue;
    const auto pattern = patterns.find(use->name);
    if (pattern == patterns.end()) entry.fail("no pattern named '" + use->name + "'");
    const auto played = playBar(pattern->second, use->transpose, static_cast<int>(bar), timing);
    notes.insert(notes.end(), played.begin(), played.end());
  }
  return notes;
}

void readTrack(Fields fields, std::size_t index, const Instruments& instruments,
               const Patterns& patterns, const Timing& timing, std::vector<Part>& parts) {
  const std::vector<Voice>& instrument = findInstrument(instruments, fields.field("instrument"));
  const double gain = fields.numberOr("gain", 0, 8, 1);
  const std::vector<Note> notes = readTrackBars(fields.field("bars"), patterns, timing);
  // Comes after the instrument, gain and bars have been read, so that only fields nobody asked for
  // are left.
  fields.rejectUnread();
  // Tracks pass 0, 7919, 15838 and so on, which gives two tracks with the same instrument
  // different numbers.
  addInstrumentParts(instrument, gain, static_cast<std::uint32_t>(index) * 7919, notes, parts);
}

}  // namespace

void parseSong(Fields song, SoundRecipe& recipe, std::uint32_t seed) {
  Timing timing;
  const double tempo = song.number("tempo_bpm", 30, 300);
  // A tempo of 120 gives 500 ms per beat; the lower limit of 30 rules out a division by zero.
  timing.msPerBeat = 60000.0 / tempo;
  timing.beatsPerBar = song.field("beats_per_bar").integer(1, 16);
  timing.bars = song.field("bars").integer(1, 512);
  const Instruments instruments = parseInstruments(song.field("instruments"), seed);
  const Patterns patterns = parsePatterns(song.field("patterns"), timing.beatsPerBar);
  const Fields tracks = song.field("tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i)
    readTrack(tracks.item(i), i, instruments, patterns, timing, recipe.parts);
  song.rejectUnread();
  // Eight bars of four beats at 500 ms make a loop of 16000 ms.
  recipe.lengthMs = timing.bars * timing.beatsPerBar * timing.msPerBeat;
  recipe.loop = true;
}

}  // namespace zarvella::sound
