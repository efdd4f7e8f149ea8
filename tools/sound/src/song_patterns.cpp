/*
 * Reads a song's one-bar patterns into notes timed in beats, and splits the text with which a
 * track names a pattern. parsePatterns hands each entry to readPattern, which picks the note-list
 * or the step-line reader; both give the same Pattern type, so later code need not know which form
 * was used. Each name first goes through parsePatternUse, the same split that track text gets, so
 * a name that would be read as a transposition is refused.
 */
#include "song_patterns.hpp"

#include <charconv>

#include "pitch.hpp"
#include "voice_parser.hpp"

namespace zarvella::sound {

namespace {

constexpr double kSoftHit = 0.45;

// A number gives one MIDI note, a chord name several. The dereference at the end relies on fail
// not returning.
std::vector<double> readPitches(const Fields& pitch) {
  if (pitch.isNumber()) return {pitch.number(0, 127)};
  const std::string names = pitch.text();
  const auto chord = chordToMidi(names);
  if (!chord) pitch.fail("'" + names + "' is not a note name like A4 or a chord like \"C4 E4 G4\"");
  return *chord;
}

void readNoteEntry(const Fields& entry, int beatsPerBar, Pattern& pattern) {
  const std::size_t count = entry.size();
  if (count < 3 || count > 4)
    entry.fail(
        "must be [pitch, start_beat, length_beats] or [pitch, start_beat, length_beats, gain]");
  const double start = entry.item(1).number(0, beatsPerBar);
  // Only the start has to lie inside the bar: with 4 beats, 3.99 passes and 4 fails. The length is
  // limited to 64 beats on its own, so a note may run past the bar's end.
  if (start >= beatsPerBar)
    entry.item(1).fail("starts on beat " + showNumber(start) + ", past the bar's " +
                       std::to_string(beatsPerBar) + " beats");
  const double length = entry.item(2).number(0.01, 64);
  const double gain = count == 4 ? entry.item(3).number(0, 8) : 1.0;
  for (double midi : readPitches(entry.item(0))) pattern.push_back({midi, start, length, gain});
}

Pattern readNotesPattern(const Fields& notes, int beatsPerBar) {
  Pattern pattern;
  for (std::size_t i = 0; i < notes.size(); ++i) readNoteEntry(notes.item(i), beatsPerBar, pattern);
  return pattern;
}

Pattern readStepsPattern(Fields& fields, int beatsPerBar) {
  const double midi = fields.has("pitch") ? readMidiPitch(fields.field("pitch")) : 60.0;
  const double stepBeats = fields.numberOr("step_beats", 0.01, 16, 0.25);
  // Without length_beats a hit lasts exactly one step, so step_beats has to be read first.
  const double lengthBeats = fields.numberOr("length_beats", 0.01, 64, stepBeats);
  const Fields steps = fields.field("steps");
  Pattern pattern;
  int step = 0;
  for (char mark : steps.text()) {
    if (mark == ' ' || mark == '|') continue;  // separators for the eye only
    if (mark != 'x' && mark != 'o' && mark != '.')
      steps.fail(std::string("'") + mark +
                 "' is not a step; use x (hit), o (soft hit) or . (rest)");
    if (mark != '.')
      pattern.push_back({midi, step * stepBeats, lengthBeats, mark == 'x' ? 1.0 : kSoftHit});
    // Rests advance the position too; separators skipped above do not. With the default 0.25,
    // "x..o" puts hits at beats 0 and 0.75.
    ++step;
  }
  // A line shorter than the bar is accepted. The small margin lets a line that fills the bar
  // exactly pass despite rounding in the product.
  if (step * stepBeats > beatsPerBar + 1e-9) {
    steps.fail(std::to_string(step) + " steps of " + showNumber(stepBeats) +
               " beats do not fit in a bar of " + std::to_string(beatsPerBar) + " beats");
  }
  return pattern;
}

Pattern readPattern(Fields fields, int beatsPerBar) {
  // The two flags are equal when both forms are given and when neither is, so one test refuses
  // both cases.
  if (fields.has("notes") == fields.has("steps")) fields.fail("give either 'notes' or 'steps'");
  Pattern pattern = fields.has("notes") ? readNotesPattern(fields.field("notes"), beatsPerBar)
                                        : readStepsPattern(fields, beatsPerBar);
  fields.rejectUnread();
  return pattern;
}

}  // namespace

Patterns parsePatterns(const Fields& patterns, int beatsPerBar) {
  Patterns result;
  for (const auto& [name, fields] : patterns.members()) {
    // The name must come back whole from the split: "bass+7" returns as "bass" and is refused,
    // while "hi-hat" returns unchanged.
    if (!parsePatternUse(name) || parsePatternUse(name)->name != name)
      fields.fail(
          "a pattern name must not be empty, \"-\" or end in +N or -N (that is how tracks "
          "transpose)");
    result.emplace(name, readPattern(fields, beatsPerBar));
  }
  return result;
}

std::optional<PatternUse> parsePatternUse(std::string_view text) {
  if (text.empty() || text == "-") return std::nullopt;
  const std::size_t sign = text.find_last_of("+-");
  // A sign in first place has no name before it, so "+7" counts as a plain name.
  if (sign == std::string_view::npos || sign == 0) return PatternUse{std::string(text), 0};
  int amount = 0;
  const char* first = text.data() + sign + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, amount);
  // Unless digits fill the whole rest after the last sign and fit an int, the sign belongs to the
  // name: "hi-hat" stays whole with no transposition, "bass-5" becomes "bass" and -5.
  if (first == last || error != std::errc() || end != last) return PatternUse{std::string(text), 0};
  return PatternUse{std::string(text.substr(0, sign)), text[sign] == '-' ? -amount : amount};
}

}  // namespace zarvella::sound
