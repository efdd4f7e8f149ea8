#include <algorithm>
#include <cmath>

#include "note_voice.hpp"
#include "reverb.hpp"
#include "zarvella/sound/render.hpp"

namespace zarvella::sound {

namespace {

constexpr double kLoopTailMs = 4000;  // what may ring past the music's last bar

std::size_t toSamples(double ms) {
  return static_cast<std::size_t>(std::llround(ms * kSampleRate / 1000.0));
}

struct Bus {
  std::vector<float> dry;
  std::vector<float> send;
};

void playNote(const Voice& voice, const Note& note, std::uint32_t seed, Bus& bus) {
  const std::size_t start = toSamples(note.atMs);
  if (start >= bus.dry.size()) return;
  NoteVoice sounding(voice, note, seed);
  const std::size_t end = std::min(bus.dry.size(), start + sounding.lengthInSamples());
  const auto send = static_cast<float>(voice.reverbSend);
  for (std::size_t i = start; i < end; ++i) {
    const auto value = static_cast<float>(sounding.next());
    bus.dry[i] += value;
    bus.send[i] += value * send;
  }
}

// The music's tail is folded back onto its start, so the loop point is seamless.
void foldTail(std::vector<float>& mix, std::size_t length) {
  for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

}  // namespace

std::vector<float> mixSound(const SoundRecipe& recipe) {
  const std::size_t length = toSamples(recipe.lengthMs);
  const std::size_t total = length + (recipe.loop ? toSamples(kLoopTailMs) : 0);
  Bus bus{std::vector<float>(total, 0.0f), std::vector<float>(total, 0.0f)};
  for (const Part& part : recipe.parts) {
    for (std::size_t n = 0; n < part.notes.size(); ++n) {
      playNote(part.voice, part.notes[n],
               part.voice.seed + static_cast<std::uint32_t>(n) * 2654435761u, bus);
    }
  }
  if (recipe.reverb.mix > 0) {
    const std::vector<float> wet = reverberate(bus.send, recipe.reverb);
    const auto mix = static_cast<float>(recipe.reverb.mix);
    for (std::size_t i = 0; i < total; ++i) bus.dry[i] += wet[i] * mix;
  }
  if (recipe.loop) foldTail(bus.dry, length);
  return bus.dry;
}

}  // namespace zarvella::sound
