#pragma once

// Pitches as musicians write them: "A4" is 440 Hz, "C#5", "Bb3"; or a MIDI
// note number (69 is A4). Chords are names separated by spaces: "C4 E4 G4".

#include <optional>
#include <string_view>
#include <vector>

namespace zarvella::sound {

double midiToHz(double midiNote);

// Nothing when the text is not a note name.
std::optional<double> noteNameToMidi(std::string_view name);

// Nothing when any of the names is not a note name.
std::optional<std::vector<double>> chordToMidi(std::string_view names);

}  // namespace zarvella::sound
