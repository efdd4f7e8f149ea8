// The building blocks of every sound: pitches, oscillators, envelopes, filters,
// the limiter and the mastering steps.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "envelope.hpp"
#include "filter_stage.hpp"
#include "lfo_signal.hpp"
#include "limiter.hpp"
#include "mastering.hpp"
#include "oscillator.hpp"
#include "pitch.hpp"
#include "reverb.hpp"

namespace zarvella::sound {
namespace {

// The expected numbers follow 12 * (octave + 1) + semitone, so C#5 is 12 * 6 + 1 = 73 and C-1 is
// 0. Cb4 keeps its written octave 4 although it sounds as 59, one below C4.
TEST(Pitch, NoteNamesAsMusiciansWriteThem) {
  const std::vector<std::pair<std::string, double>> names = {{"A4", 69},  {"C4", 60},  {"C#5", 73},
                                                             {"Bb3", 58}, {"Cb4", 59}, {"C-1", 0},
                                                             {"G9", 127}, {"E2", 40}};
  for (const auto& [name, midi] : names) EXPECT_EQ(noteNameToMidi(name), midi) << name;
}

TEST(Pitch, WhatIsNotANoteNameIsRefused) {
  // Each entry breaks one rule: lower-case letter, missing octave, trailing character, inner
  // space. Two are well formed but out of MIDI range: C10 would be 12 * 11 = 132, above 127, and
  // B-2 would be -1.
  for (const std::string name : {"", "H4", "a4", "C", "C#", "A4x", "A 4", "C10", "B-2", "#4"}) {
    EXPECT_FALSE(noteNameToMidi(name).has_value()) << "'" << name << "'";
  }
}

TEST(Pitch, ChordsAndFrequencies) {
  EXPECT_EQ(chordToMidi("C4 E4  G4"), (std::vector<double>{60, 64, 67}));
  // One bad name refuses the whole chord, so a typo cannot quietly drop a note.
  EXPECT_FALSE(chordToMidi("C4 X4").has_value());
  // Spaces alone give no value rather than an empty chord.
  EXPECT_FALSE(chordToMidi("   ").has_value());
  EXPECT_NEAR(midiToHz(69), 440.0, 1e-9);
  EXPECT_NEAR(midiToHz(81), 880.0, 1e-9);
  // Each semitone is a factor of 2^(1/12), and 60 lies nine below 69: 440 * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(midiToHz(60), 261.6256, 1e-3);
}

// Zero counts as positive, so -1, 0, 1 is one crossing and not two. A steady wave gives two
// crossings per cycle.
int zeroCrossings(const std::vector<double>& samples) {
  int count = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    count += (samples[i - 1] < 0) != (samples[i] < 0);
  return count;
}

std::vector<double> oneSecondOf(Wave wave, double hz, double pulseWidth = 0.5) {
  Oscillator oscillator(wave, pulseWidth, 0.1, 1);
  // kSampleRate samples make one second, so counts taken over them read directly as rates per
  // second.
  std::vector<double> samples(kSampleRate);
  for (double& sample : samples) sample = oscillator.next(hz);
  return samples;
}

// Needs at least one sample, since an empty vector would divide zero by zero.
double mean(const std::vector<double>& samples) {
  double sum = 0;
  for (double sample : samples) sum += sample;
  return sum / static_cast<double>(samples.size());
}

TEST(Oscillator, EveryWavePlaysItsPitchCentredAndInRange) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    const std::vector<double> samples = oneSecondOf(wave, 441);
    // 441 cycles cross zero 882 times; the 2 allows for crossings that fall just outside either
    // end of the second.
    EXPECT_NEAR(zeroCrossings(samples), 882, 2) << static_cast<int>(wave);
    EXPECT_NEAR(mean(samples), 0.0, 0.01) << static_cast<int>(wave);
    // The limit leaves a little room for overshoot above 1. ASSERT stops at the first bad sample
    // instead of reporting thousands.
    for (double sample : samples) ASSERT_LE(std::abs(sample), 1.05) << static_cast<int>(wave);
  }
}

TEST(Oscillator, ANarrowPulseStaysCentred) {
  // A pulse of width 0.2 with plain levels of +1 and -1 would average 0.2 - 0.8 = -0.6, so this
  // holds only if the oscillator makes up for the offset.
  EXPECT_NEAR(mean(oneSecondOf(Wave::Square, 441, 0.2)), 0.0, 0.01);
}

TEST(Oscillator, NoiseIsTheSameForTheSameSeedOnly) {
  Oscillator first(Wave::Noise, 0.5, 0, 42);
  Oscillator again(Wave::Noise, 0.5, 0, 42);
  Oscillator other(Wave::Noise, 0.5, 0, 43);
  int same = 0;
  int differs = 0;
  for (int i = 0; i < 1000; ++i) {
    // Each oscillator advances exactly once per pass, which keeps the three in step. A second call
    // to any of them here would shift its sequence.
    const double value = first.next(0);
    same += value == again.next(0);
    differs += value != other.next(0);
  }
  EXPECT_EQ(same, 1000);
  // Two seeds may now and then agree on a value, so a few matches are allowed.
  EXPECT_GT(differs, 990);
}

// Takes consecutive values from one fresh signal, one per sample, so an index into the result is a
// time in samples.
std::vector<double> lfoValues(LfoShape shape, double rateHz, std::size_t count) {
  LfoSignal lfo(Lfo{shape, rateHz, 1, 0, std::nullopt}, 3);
  std::vector<double> values(count);
  for (double& value : values) value = lfo.next();
  return values;
}

TEST(Lfo, StaysBetweenZeroAndOne) {
  for (LfoShape shape : {LfoShape::Sine, LfoShape::Random, LfoShape::Smooth}) {
    for (double value : lfoValues(shape, 50, kSampleRate)) {
      ASSERT_GE(value, 0.0) << static_cast<int>(shape);
      ASSERT_LE(value, 1.0) << static_cast<int>(shape);
    }
  }
}

TEST(Lfo, SineStartsAtTheTopAndKeepsItsRate) {
  const std::vector<double> values = lfoValues(LfoShape::Sine, 10, kSampleRate);
  EXPECT_DOUBLE_EQ(values.front(), 1.0);
  EXPECT_NEAR(values[kSampleRate / 20], 0.0, 1e-6);  // half a cycle at 10 Hz
  // A full cycle at 10 Hz takes kSampleRate / 10 samples and must land back on the top.
  EXPECT_NEAR(values[kSampleRate / 10], 1.0, 1e-6);
}

TEST(Lfo, RandomHoldsEachLevelForOneStep) {
  // A tenth of a second at 100 Hz holds ten steps, which have nine boundaries between them.
  const std::vector<double> values = lfoValues(LfoShape::Random, 100, kSampleRate / 10);
  const std::size_t step = kSampleRate / 100;
  int changes = 0;
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i] == values[i - 1]) continue;
    ++changes;
    // A change may fall on the boundary or one sample after it. One sample early gives a remainder
    // of step - 1 and fails.
    EXPECT_NEAR(static_cast<double>(i % step), 0.0, 1.0) << i;
  }
  EXPECT_GE(changes, 8);
}

// Gusts: each stretch swings to the other side of the middle, never idles near one level.
TEST(Lfo, SmoothSwingsAlternatelyUpAndDown) {
  // At 2 Hz a stretch lasts half a second. Levels are read only at the ends of stretches; the
  // highest index used is 19 * step, well inside the vector.
  const std::size_t step = kSampleRate / 2;
  const std::vector<double> values = lfoValues(LfoShape::Smooth, 2, step * 20 + 1);
  for (std::size_t k = 1; k < 20; ++k) {
    const bool before = values[(k - 1) * step] >= 0.5;
    const bool now = values[k * step] >= 0.5;
    EXPECT_NE(before, now) << k;
  }
}

// One moment to check: the level tMs after the note starts, when the note is let go at gateMs.
// Equal low and high ask for an exact level, and a wider pair leaves the shape of the curve open.
struct EnvelopePoint {
  double tMs;
  double gateMs;
  double low;
  double high;
};

TEST(Envelope, AttackDecaySustainRelease) {
  // Attack 10 ms, decay 100 ms, sustain level 0.5 and release 50 ms. A note let go at 500 ms is
  // therefore silent at 550 ms, and one let go at 5 ms is silent from 55 ms.
  const Envelope envelope{10, 100, 0.5, 50};
  const std::vector<EnvelopePoint> points = {
      {-1, 500, 0, 0},          // before the note
      {5, 500, 0.5, 0.5},       // half way up the attack
      {10, 500, 1, 1},          // the top
      {110, 500, 0.5, 0.5006},  // decayed onto the sustain
      {400, 500, 0.5, 0.5},     // held
      {510, 500, 0.05, 0.45},   // releasing
      {550, 500, 0, 0},         // gone
      {5, 5, 0.5, 0.5},         // let go during the attack: the release starts from there
      {56, 5, 0, 0},            // and is over release_ms after the let-go
  };
  for (const EnvelopePoint& p : points) {
    const double level = envelopeLevel(envelope, p.tMs, p.gateMs);
    EXPECT_GE(level, p.low - 1e-9) << p.tMs << " of " << p.gateMs;
    EXPECT_LE(level, p.high + 1e-9) << p.tMs << " of " << p.gateMs;
  }
  EXPECT_DOUBLE_EQ(envelopeEndMs(envelope, 500), 550);
}

TEST(Envelope, ReleaseOnlyEverFalls) {
  // With no decay and full sustain the level is already at 1 when the note is let go at 100 ms, so
  // the loop sees the 80 ms release alone.
  const Envelope envelope{2, 0, 1, 80};
  double last = envelopeLevel(envelope, 100, 100);
  for (double t = 100; t <= 180; t += 0.5) {
    const double level = envelopeLevel(envelope, t, 100);
    ASSERT_LE(level, last + 1e-12) << t;
    last = level;
  }
}

// How much a filter lets through of a steady sine, in dB.
double gainDb(FilterType type, std::optional<double> q, double cutoff, double hz) {
  FilterStage filter(type, q);
  filter.setCutoff(cutoff);
  double in = 0;
  double out = 0;
  // The filter must process the first half second too, even though it is not measured, because its
  // state settles there. Both sums cover the same samples, so their ratio needs no averaging. It
  // is a ratio of energies, hence 10 and not 20 times the logarithm: 0.01 gives -20 dB.
  for (int i = 0; i < kSampleRate; ++i) {
    const double x = std::sin(2.0 * std::numbers::pi * hz * i / kSampleRate);
    const double y = filter.process(x);
    if (i < kSampleRate / 2) continue;  // past the settling
    in += x * x;
    out += y * y;
  }
  return 10.0 * std::log10(out / in);
}

struct FilterCase {
  FilterType type;
  std::optional<double> q;
  double cutoff;
  double hz;
  double lowDb;
  double highDb;
};

TEST(Filter, PassesAndStopsWhereItShould) {
  // A tenfold distance from the cutoff tells the two slopes apart: about -20 dB without a q and
  // about -40 dB with one. At the cutoff a q of 5 lifts the tone by roughly 20 * log10(5) = 14 dB.
  const std::vector<FilterCase> cases = {
      {FilterType::LowPass, std::nullopt, 500, 50, -0.2, 0.1},
      {FilterType::LowPass, std::nullopt, 500, 5000, -21, -17},
      {FilterType::LowPass, 0.707, 500, 50, -0.2, 0.1},
      {FilterType::LowPass, 0.707, 500, 5000, -45, -35},
      {FilterType::HighPass, std::nullopt, 2000, 20000, -0.5, 0.1},
      {FilterType::HighPass, std::nullopt, 2000, 200, -21, -17},
      {FilterType::HighPass, 0.707, 2000, 200, -45, -35},
      {FilterType::BandPass, 4.0, 1000, 1000, -0.3, 0.1},
      {FilterType::BandPass, 4.0, 1000, 250, -30, -15},
      {FilterType::BandPass, 4.0, 1000, 4000, -30, -15},
      {FilterType::LowPass, 5.0, 1000, 1000, 12, 15},  // a resonant peak at the cutoff
  };
  for (const FilterCase& c : cases) {
    const double db = gainDb(c.type, c.q, c.cutoff, c.hz);
    EXPECT_GE(db, c.lowDb) << static_cast<int>(c.type) << " " << c.cutoff << " at " << c.hz;
    EXPECT_LE(db, c.highDb) << static_cast<int>(c.type) << " " << c.cutoff << " at " << c.hz;
  }
}

TEST(Filter, StaysStableAtExtremeCutoffs) {
  // The list goes past both ends of the 20 to 20000 Hz that recipes may ask for. A filter that
  // runs away to infinity or NaN fails the comparison below as well.
  for (double cutoff : {1.0, 20.0, 20000.0, 30000.0}) {
    FilterStage filter(FilterType::BandPass, 30.0);
    filter.setCutoff(cutoff);
    Oscillator noise(Wave::Noise, 0.5, 0, 5);
    for (int i = 0; i < kSampleRate; ++i)
      ASSERT_LT(std::abs(filter.process(noise.next(0))), 100.0) << cutoff;
  }
}

double peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

double rmsOf(const std::vector<float>& samples) {
  double energy = 0;
  // The cast makes the product a double, so half a second of small squares adds up without float
  // rounding.
  for (float sample : samples) energy += static_cast<double>(sample) * sample;
  return std::sqrt(energy / static_cast<double>(samples.size()));
}

// A soft tone with a few sharp spikes, like a pluck over a held chord.
std::vector<float> spikyTone() {
  std::vector<float> samples(kSampleRate / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<float>(0.2 * std::sin(2.0 * std::numbers::pi * 220.0 * i / kSampleRate));
    // The spike replaces the tone instead of adding to it, so the peak is exactly 1.0 and the
    // limiter ceilings below can be worked out from 0 dB.
    if (i % 5000 == 2500) samples[i] = 1.0f;
  }
  return samples;
}

// Once normalised, a limited sound has more body for the same peak.
TEST(Limiter, HoldsPeaksDownSoTheBodyComesUp) {
  // Peak over RMS does not change when the whole sound is scaled, so a drop in it shows real
  // limiting and not just a lower volume.
  const double crestBefore = peakOf(spikyTone()) / rmsOf(spikyTone());
  for (double db : {3.0, 6.0, 12.0}) {
    std::vector<float> samples = spikyTone();
    limitPeaks(samples, db);
    // The ceiling sits db below full scale: 6 dB gives 10^(-6/20), about 0.501.
    EXPECT_LE(peakOf(samples), std::pow(10.0, -db / 20.0) + 1e-6) << db;
    const double crestAfter = peakOf(samples) / rmsOf(samples);
    EXPECT_GT(20.0 * std::log10(crestBefore / crestAfter), db / 2) << db;
  }
}

// The gain glides down before a hit and back after it, so limiting never clicks.
TEST(Limiter, TheGainMovesSmoothly) {
  // On a constant level, differences between neighbouring samples come from the gain alone.
  // Dividing them by 0.2 below turns them into gain change per sample.
  std::vector<float> samples(kSampleRate / 4, 0.2f);
  samples[samples.size() / 2] = 1.0f;
  limitPeaks(samples, 12);
  double steepest = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (i == samples.size() / 2 || i == samples.size() / 2 + 1) continue;  // the hit itself
    steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]) / 0.2);
  }
  EXPECT_LT(steepest, 0.05);
  EXPECT_LE(samples[samples.size() / 2], std::pow(10.0, -12.0 / 20.0) + 1e-6);
}

TEST(Limiter, ZeroMeansUntouched) {
  std::vector<float> samples = spikyTone();
  limitPeaks(samples, 0);
  // Compared without tolerance: at 0 dB not even rounding may alter a sample. spikyTone is
  // deterministic, so a fresh call serves as the reference.
  EXPECT_EQ(samples, spikyTone());
}

TEST(Mastering, NormalisesToTheTargetPeak) {
  std::vector<float> samples = spikyTone();
  normalisePeak(samples, -1.0);
  EXPECT_NEAR(peakOf(samples), std::pow(10.0, -1.0 / 20.0), 1e-6);
  std::vector<float> silence(100, 0.0f);
  // No gain can lift a peak of 0 to the target, so silence has to come back as silence.
  normalisePeak(silence, -1.0);
  EXPECT_EQ(peakOf(silence), 0.0);
}

TEST(Mastering, FadesEndOnSilence) {
  std::vector<float> samples(kSampleRate / 10, 0.8f);
  fadeEnds(samples, 2, 5);
  // The first sample must be exactly 0, the last only close to it. The middle one shows that
  // neither fade reaches half way in.
  EXPECT_EQ(samples.front(), 0.0f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
  EXPECT_FLOAT_EQ(samples[samples.size() / 2], 0.8f);
}

TEST(Mastering, DcOffsetIsRemoved) {
  // A constant is nothing but offset. Only the last sample is checked, which leaves room for a
  // removal that takes time to settle.
  std::vector<float> samples(kSampleRate, 0.5f);
  removeDcOffset(samples);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
}

TEST(Mastering, SixteenBitNeverWrapsAround) {
  // Without clamping, 1.5 * 32768 = 49152 would wrap to -16384 in 16 bits. Both ends clamp to the
  // same size, so -32768 is not produced here.
  const std::vector<std::int16_t> pcm = toPcm16({0.0f, 0.5f, -0.5f, 1.5f, -1.5f});
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767}));
}

TEST(Reverb, AClickLeavesADecayingTailAndSilenceStaysSilent) {
  std::vector<float> click(kSampleRate, 0.0f);
  click[0] = 1.0f;
  // The input is silent after its first sample, so whatever is heard later is the tail.
  const std::vector<float> wet = reverberate(click, Reverb{1.0, 0.5, 0.5});
  const auto quarter = static_cast<std::ptrdiff_t>(wet.size() / 4);
  // Starts a little way in to leave out the click itself. The last quarter must then be more than
  // 20 dB quieter than this stretch.
  const std::vector<float> early(wet.begin() + quarter / 8, wet.begin() + quarter);
  const std::vector<float> late(wet.end() - quarter, wet.end());
  EXPECT_GT(rmsOf(early), 0.0);
  EXPECT_LT(rmsOf(late), 0.1 * rmsOf(early));
  EXPECT_EQ(peakOf(reverberate(std::vector<float>(1000, 0.0f), Reverb{1.0, 0.5, 0.5})), 0.0);
}

}  // namespace
}  // namespace zarvella::sound
