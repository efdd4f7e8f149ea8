/*
 * Turns note names into MIDI numbers, and MIDI numbers into hertz. A chord is split at spaces and
 * each name is parsed alone, so one bad name rejects the whole chord.
 */
#include "pitch.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace zarvella::sound {

namespace {

// Counted from C, because that is where a new octave number begins.
constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

std::optional<int> letterSemitone(char letter) {
  if (letter < 'A' || letter > 'G') return std::nullopt;
  return kSemitoneOfLetter[static_cast<std::size_t>(letter - 'A')];
}

}  // namespace

double midiToHz(double midiNote) {
  // Twelve notes up doubles the frequency, so 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

std::optional<double> noteNameToMidi(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const auto semitone = letterSemitone(name.front());
  if (!semitone) return std::nullopt;
  std::size_t at = 1;
  int accidental = 0;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
    accidental = name[at] == '#' ? 1 : -1;
    ++at;
  }
  int octave = 0;
  const char* first = name.data() + at;
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, octave);
  // The octave is required and must end the text, so "C" and "C4x" both fail. A minus sign is
  // accepted, which makes "C-1" note 0.
  if (first == last || error != std::errc() || end != last || octave < -1 || octave > 9)
    return std::nullopt;
  // "Bb3" is 12 * 4 + 11 - 1 = 58.
  return 12.0 * (octave + 1) + *semitone + accidental;
}

std::optional<std::vector<double>> chordToMidi(std::string_view names) {
  std::vector<double> notes;
  std::size_t at = 0;
  while (at < names.size()) {
    if (names[at] == ' ') {
      ++at;
      continue;
    }
    // After the last name no space is found, and the minimum turns that result into the end of the
    // text.
    const std::size_t end = std::min(names.find(' ', at), names.size());
    const auto note = noteNameToMidi(names.substr(at, end - at));
    if (!note) return std::nullopt;
    notes.push_back(*note);
    at = end;
  }
  // Empty text, or nothing but spaces, does not count as a chord.
  if (notes.empty()) return std::nullopt;
  return notes;
}

}  // namespace zarvella::sound
