/*
 * Computes a note's loudness directly from the time, with no state kept between calls.
 */
#include "envelope.hpp"

#include <cmath>

namespace zarvella::sound {

namespace {

constexpr double kSixtyDecibels = 6.9;  // e^-6.9 is about 1/1000

double heldLevel(const Envelope& envelope, double tMs) {
  // With an attack of 0 this test fails for every time from 0 on, so nothing is divided by zero.
  if (tMs < envelope.attackMs) return tMs / envelope.attackMs;
  if (envelope.decayMs <= 0) return envelope.sustain;
  const double fall = std::exp(-kSixtyDecibels * (tMs - envelope.attackMs) / envelope.decayMs);
  return envelope.sustain + (1.0 - envelope.sustain) * fall;
}

}  // namespace

double envelopeLevel(const Envelope& envelope, double tMs, double gateMs) {
  if (tMs < 0) return 0;
  if (tMs < gateMs) return heldLevel(envelope, tMs);
  const double sinceRelease = tMs - gateMs;
  if (sinceRelease >= envelope.releaseMs) return 0;
  const double progress = sinceRelease / envelope.releaseMs;
  // Starting from the level held at the gate keeps a note released mid-attack from jumping. The
  // exponential alone would end near 0.03; the straight factor brings it to zero.
  return heldLevel(envelope, gateMs) * std::exp(-kSixtyDecibels * progress * 0.5) *
         (1.0 - progress);
}

double envelopeEndMs(const Envelope& envelope, double gateMs) {
  return gateMs + envelope.releaseMs;
}

}  // namespace zarvella::sound
