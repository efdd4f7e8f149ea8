#pragma once

// One sounding note of one voice: its oscillators (several when detuned in
// unison), its filters and its modulators, stepped one sample at a time.

#include <cstdint>
#include <vector>

#include "filter_stage.hpp"
#include "lfo_signal.hpp"
#include "oscillator.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

class NoteVoice {
 public:
  NoteVoice(const Voice& voice, const Note& note, std::uint32_t seed);

  // How many samples the note lasts, release included.
  std::size_t lengthInSamples() const;

  double next();

 private:
  void updateControls(double envelope, double lfo);
  double frequencyAt(double tMs) const;
  double cutoffAt(const Filter& filter, double envelope, double lfo) const;

  const Voice& voice_;
  const Note& note_;
  std::vector<Oscillator> oscillators_;
  std::vector<double> detune_;  // frequency factor of each oscillator
  std::vector<FilterStage> filters_;
  LfoSignal lfo_;
  double frequency_ = 0;
  double gain_;
  std::size_t sample_ = 0;
};

}  // namespace zarvella::sound
