/*
 * Produces one note a sample at a time: the oscillators are summed, run through the filters in
 * series, then scaled by envelope, gain and LFO. Pitch and cutoffs are worked out every eighth
 * sample, which saves many power and sine calls, while the envelope and LFO are read at each
 * sample. The voice and note are held by reference, so both must outlive this object.
 */
#include "note_voice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "envelope.hpp"

namespace zarvella::sound {

namespace {

constexpr std::size_t kControlEvery = 8;  // samples between pitch and filter updates
constexpr double kVibratoFadeInMs = 150;

double msAt(std::size_t sample) {
  return sample * 1000.0 / kSampleRate;
}

int oscillatorCount(const Voice& voice) {
  return voice.wave == Wave::Noise ? 1 : voice.unison.count;
}

// Spread evenly across -detune..+detune cents.
double detuneFactor(const Unison& unison, int index, int count) {
  // A single oscillator stays in tune, and the return avoids dividing by zero below. Three
  // oscillators at 10 cents sit at -10, 0 and +10.
  if (count < 2) return 1.0;
  const double cents = unison.detuneCents * (2.0 * index / (count - 1) - 1.0);
  return std::pow(2.0, cents / 1200.0);
}

// A lone sine, triangle or saw starts at a zero crossing so a fast attack stays clean;
// unison voices start scattered so they do not phase into one.
double startPhase(const Voice& voice, int count, Random& random) {
  if (count > 1) return random.uniform();
  // A saw runs from -1 to 1 over its cycle, so it crosses zero at half phase; the sine and
  // triangle do so at phase 0.
  return voice.wave == Wave::Saw ? 0.5 : 0.0;
}

}  // namespace

// Without an LFO seed of its own, a voice derives one from the note's seed, so its notes get
// different seeds. A given seed makes the voice's notes share one modulation pattern.
NoteVoice::NoteVoice(const Voice& voice, const Note& note, std::uint32_t seed)
    : voice_(voice), note_(note), lfo_(voice.lfo, voice.lfo.seed.value_or(seed ^ 0x5bd1e995u)) {
  const int count = oscillatorCount(voice);
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    oscillators_.emplace_back(voice.wave, voice.pulseWidth, startPhase(voice, count, random),
                              seed + 31u * i);
    detune_.push_back(detuneFactor(voice.unison, i, count));
  }
  for (const Filter& filter : voice.filters) filters_.emplace_back(filter.type, filter.q);
  // Scattered oscillators add up in power, so dividing by the square root keeps the loudness about
  // even: four oscillators are each halved.
  gain_ = voice.gain * note.gain / std::sqrt(static_cast<double>(count));
}

std::size_t NoteVoice::lengthInSamples() const {
  return static_cast<std::size_t>(
      std::ceil(envelopeEndMs(voice_.envelope, note_.lengthMs) * kSampleRate / 1000.0));
}

double NoteVoice::frequencyAt(double tMs) const {
  double hz = note_.freqHz * voice_.ratio;
  // Glides by equal ratios: from 200 to 800 Hz the pitch is 400 halfway through, and it holds the
  // target during the release.
  if (note_.toFreqHz > 0)
    hz *= std::pow(note_.toFreqHz / note_.freqHz, std::min(tMs / note_.lengthMs, 1.0));
  const PitchDrop& drop = voice_.pitchDrop;
  if (drop.ms > 0 && tMs < drop.ms) {
    // Squared, so the pitch falls fast and then settles gently: halfway through a 12 semitone
    // drop, 3 are left.
    const double left = 1.0 - tMs / drop.ms;
    hz *= std::pow(2.0, drop.semitones * left * left / 12.0);
  }
  const Vibrato& vibrato = voice_.vibrato;
  if (vibrato.cents > 0 && tMs > vibrato.delayMs) {
    // Time is counted from the end of the delay, so both the sine and its depth start at zero and
    // the pitch does not jump.
    const double since = tMs - vibrato.delayMs;
    const double depth = vibrato.cents * std::min(since / kVibratoFadeInMs, 1.0);
    hz *= std::pow(
        2.0, depth * std::sin(2.0 * std::numbers::pi * vibrato.rateHz * since / 1000.0) / 1200.0);
  }
  return hz;
}

double NoteVoice::cutoffAt(const Filter& filter, double envelope, double lfo) const {
  double hz = filter.cutoffHz;
  if (filter.toCutoffHz)
    hz *= std::pow(*filter.toCutoffHz / filter.cutoffHz,
                   std::min(msAt(sample_) / note_.lengthMs, 1.0));
  // These offsets are in hertz and are added after the sweep, so the sweep does not scale them.
  return hz + filter.envelopeHz * envelope + voice_.lfo.cutoffHz * lfo;
}

void NoteVoice::updateControls(double envelope, double lfo) {
  frequency_ = frequencyAt(msAt(sample_));
  for (std::size_t i = 0; i < filters_.size(); ++i)
    filters_[i].setCutoff(cutoffAt(voice_.filters[i], envelope, lfo));
}

double NoteVoice::next() {
  const double envelope = envelopeLevel(voice_.envelope, msAt(sample_), note_.lengthMs);
  // Without an LFO the value is 1, which cancels the depth term in the result.
  const double lfo = voice_.lfo.rateHz > 0 ? lfo_.next() : 1.0;
  // Sample 0 passes this test, so the frequency and cutoffs are set before their first use.
  if (sample_ % kControlEvery == 0) updateControls(envelope, lfo);
  double value = 0;
  for (std::size_t i = 0; i < oscillators_.size(); ++i)
    value += oscillators_[i].next(frequency_ * detune_[i]);
  for (FilterStage& filter : filters_) value = filter.process(value);
  ++sample_;
  // A depth of 0.4 multiplies by 0.6 when the LFO is at 0 and by 1 when it is at 1.
  return value * envelope * gain_ * (1.0 - voice_.lfo.depth * (1.0 - lfo));
}

}  // namespace zarvella::sound
