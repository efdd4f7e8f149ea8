#pragma once

// The loudness of a note over time: a straight attack, an exponential decay to
// the sustain level while the note is held, then an exponential release that
// lands exactly on silence.

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

// 0..1 at tMs after the note starts, for a note held gateMs.
double envelopeLevel(const Envelope& envelope, double tMs, double gateMs);

// When the note has fully died away.
double envelopeEndMs(const Envelope& envelope, double gateMs);

}  // namespace zarvella::sound
