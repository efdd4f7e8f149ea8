#pragma once

// What a sound is made of, as read from the recipe file. The music's song form
// is unrolled into the same parts and notes as every other sound, so the
// synthesiser only knows one shape.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvella::sound {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };
enum class LfoShape { Sine, Random, Smooth };

struct Envelope {
  double attackMs = 2;
  double decayMs = 0;
  double sustain = 1;
  double releaseMs = 20;
};

struct Filter {
  FilterType type = FilterType::LowPass;
  double cutoffHz = 1000;
  std::optional<double> toCutoffHz;  // glides there over each note
  double envelopeHz = 0;             // opens with the loudness envelope
  std::optional<double> q;           // given: a resonant two-pole filter
};

// The note starts this many semitones off and falls onto its pitch: drums, pops.
struct PitchDrop {
  double semitones = 0;
  double ms = 0;
};

struct Vibrato {
  double rateHz = 0;
  double cents = 0;
  double delayMs = 0;
};

struct Unison {
  int count = 1;
  double detuneCents = 0;
};

// A slow or fast wobble of loudness and filter: wind gusts, the crackle of a peel.
struct Lfo {
  LfoShape shape = LfoShape::Sine;
  double rateHz = 0;
  double depth = 0;
  double cutoffHz = 0;
  std::optional<std::uint32_t> seed;  // shared by layers that should gust together
};

struct Voice {
  Wave wave = Wave::Sine;
  double gain = 1;
  double ratio = 1;
  double pulseWidth = 0.5;
  double reverbSend = 1;
  Envelope envelope;
  std::vector<Filter> filters;
  PitchDrop pitchDrop;
  Vibrato vibrato;
  Unison unison;
  Lfo lfo;
  std::uint32_t seed = 1;
};

struct Note {
  double atMs = 0;
  double lengthMs = 0;
  double freqHz = 0;    // 0 for noise, which has no pitch
  double toFreqHz = 0;  // 0: holds its pitch
  double gain = 1;
};

struct Part {
  Voice voice;
  std::vector<Note> notes;
};

struct Reverb {
  double mix = 0;
  double room = 0.5;
  double damping = 0.5;
};

struct SoundRecipe {
  std::string name;
  double lengthMs = 0;
  double fadeInMs = 2;
  double fadeOutMs = 5;
  double limitDb = 0;  // how far the loudest peaks are held down before normalising
  bool loop = false;   // what rings past the end comes round again at the start
  Reverb reverb;
  std::vector<Part> parts;
};

}  // namespace zarvella::sound
