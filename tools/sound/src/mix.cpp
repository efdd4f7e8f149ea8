/*
 * Plays a recipe's notes into a dry buffer and a reverb send, then adds the reverberated send to
 * the dry signal. Parts are dealt out to at most four buses with a thread each, so no two threads
 * write to the same buffer. A looping recipe gets extra room at the end, which is folded back only
 * after the reverb so that the reverb's own tail wraps round too.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

#include "note_voice.hpp"
#include "reverb.hpp"
#include "zarvella/sound/render.hpp"

namespace zarvella::sound {

namespace {

constexpr double kLoopTailMs = 4000;  // what may ring past the music's last bar
constexpr std::size_t kPartGroups = 4;

std::size_t toSamples(double ms) {
  return static_cast<std::size_t>(std::llround(ms * kSampleRate / 1000.0));
}

// Two buffers of equal length: what is heard directly, and what feeds the reverb.
struct Bus {
  std::vector<float> dry;
  std::vector<float> send;
};

void playNote(const Voice& voice, const Note& note, std::uint32_t seed, Bus& bus) {
  const std::size_t start = toSamples(note.atMs);
  // A note that starts past the end is dropped; one that merely runs past it is cut at the last
  // sample.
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
  // With a length of 100, sample 250 is added to sample 50, so a tail longer than the loop wraps
  // several times.
  for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

Bus silentBus(std::size_t samples) {
  return {std::vector<float>(samples, 0.0f), std::vector<float>(samples, 0.0f)};
}

void playGroup(const std::vector<Part>& parts, std::size_t group, std::size_t groups, Bus& bus) {
  // With six parts in four groups, group 1 plays parts 1 and 5.
  for (std::size_t p = group; p < parts.size(); p += groups) {
    const Part& part = parts[p];
    for (std::size_t n = 0; n < part.notes.size(); ++n) {
      // The seed depends on the note's index and not on thread timing, so noise repeats from run
      // to run. The multiplier is odd, so in 32-bit arithmetic no two notes of a part share a
      // seed.
      const std::uint32_t seed = part.voice.seed + static_cast<std::uint32_t>(n) * 2654435761u;
      playNote(part.voice, part.notes[n], seed, bus);
    }
  }
}

// The parts are shared out over a fixed number of buses played side by side and
// then added in order, so the mix is the same however many cores there are.
Bus mixParts(const std::vector<Part>& parts, std::size_t samples) {
  // At least one group, so a recipe without parts still has a silent bus to return.
  const std::size_t groups = std::max<std::size_t>(1, std::min(kPartGroups, parts.size()));
  std::vector<Bus> buses;
  for (std::size_t g = 0; g < groups; ++g) buses.push_back(silentBus(samples));
  std::vector<std::future<void>> playing;
  // Threads start only once all the buses exist, because growing the vector could move a bus that
  // a thread holds by reference.
  for (std::size_t g = 0; g < groups; ++g) {
    playing.push_back(
        std::async(std::launch::async, playGroup, std::cref(parts), g, groups, std::ref(buses[g])));
  }
  // Rethrows whatever a group threw. The futures are declared after the buses and so are destroyed
  // first, waiting for the remaining threads while their buses still exist.
  for (std::future<void>& group : playing) group.get();
  Bus mix = std::move(buses[0]);
  for (std::size_t g = 1; g < groups; ++g) {
    for (std::size_t i = 0; i < samples; ++i) {
      mix.dry[i] += buses[g].dry[i];
      mix.send[i] += buses[g].send[i];
    }
  }
  return mix;
}

}  // namespace

std::vector<float> mixSound(const SoundRecipe& recipe) {
  const std::size_t length = toSamples(recipe.lengthMs);
  const std::size_t total = length + (recipe.loop ? toSamples(kLoopTailMs) : 0);
  Bus bus = mixParts(recipe.parts, total);
  if (recipe.reverb.mix > 0) {
    const std::vector<float> wet = reverberate(bus.send, recipe.reverb);
    const auto mix = static_cast<float>(recipe.reverb.mix);
    for (std::size_t i = 0; i < total; ++i) bus.dry[i] += wet[i] * mix;
  }
  if (recipe.loop) foldTail(bus.dry, length);
  return bus.dry;
}

}  // namespace zarvella::sound
