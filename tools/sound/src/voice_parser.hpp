#pragma once

// The fields of one voice (one layer of a sound or of a music instrument).

#include <cstdint>
#include <vector>

#include "zarvella/recipe/fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

using recipe::Fields;
using recipe::showNumber;

// Reads every voice field except "notes"; the caller checks for unknown fields
// once it has read what it owns.
Voice parseVoice(Fields& fields, std::uint32_t defaultSeed);

// A "pitch" value: a note name or a MIDI number, as a MIDI note.
double readMidiPitch(const Fields& pitch);

// The notes of a voice in a plain sound, each checked against the sound's length.
// Pitched voices need a pitch on every note; noise does not.
std::vector<Note> parseNotes(const Fields& notes, bool pitched, double soundLengthMs);

}  // namespace zarvella::sound
