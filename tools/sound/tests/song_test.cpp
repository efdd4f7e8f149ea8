// The music's compact form: bars, beats, transposition and drum steps land where
// a musician expects, and what rings past the last bar comes round to the start.

#include <gtest/gtest.h>

#include <cmath>

#include "pitch.hpp"
#include "song_patterns.hpp"
#include "zarvella/sound/recipe_parser.hpp"
#include "zarvella/sound/render.hpp"

namespace zarvella::sound {
namespace {

// At 120 bpm a beat is 500 ms, so each 4-beat bar is 2000 ms. A note lists its pitches, start
// beat, length in beats and optionally a gain: "E2 G2" at beat 2 becomes two notes at 1000 ms. Two
// tests share this text, so a change here must be carried into the expected tables of both.
constexpr const char* kSong = R"({"sounds": {"tune": {"song": {
  "tempo_bpm": 120, "beats_per_bar": 4, "bars": 2,
  "instruments": {"bass": {"voices": [{"wave": "triangle"}]}, "kit": {"voices": [{"wave": "noise"}]}},
  "patterns": {
    "bass": {"notes": [["C2", 0, 1], ["E2 G2", 2, 1, 0.5]]},
    "drums": {"steps": "x.o. x.o.", "length_beats": 0.1}
  },
  "tracks": [
    {"instrument": "bass", "bars": ["bass", "bass+7"]},
    {"instrument": "kit", "gain": 0.5, "bars": ["drums", "-"]}
  ]}}}})";

struct Expected {
  double atMs;
  double lengthMs;
  // Note number, turned into Hz by midiToHz before it is compared; C2 is 36.
  double midi;
  double gain;
};

// Notes are compared by index, so this also fixes their order: bar by bar, and within a bar as the
// pattern writes them, with a chord's pitches from left to right.
TEST(Song, UnrollsIntoNotesAtTheRightTimes) {
  const auto recipes = parseRecipes(kSong, "song.json");
  const SoundRecipe& tune = recipes.at(0);
  EXPECT_DOUBLE_EQ(tune.lengthMs, 4000);  // 2 bars of 4 beats at 120 bpm
  EXPECT_TRUE(tune.loop);
  ASSERT_EQ(tune.parts.size(), 2u);
  // The second bar is the first moved by 2000 ms and 7 semitones: 36, 40 and 43 become 43, 47 and
  // 50.
  const std::vector<Expected> bass = {
      {0, 500, 36, 1},    {1000, 500, 40, 0.5}, {1000, 500, 43, 0.5},   // bar 1 as written
      {2000, 500, 43, 1}, {3000, 500, 47, 0.5}, {3000, 500, 50, 0.5}};  // bar 2 up a fifth
  const auto& notes = tune.parts[0].notes;
  // Must be an ASSERT: with fewer notes the loop below would read past the end.
  ASSERT_EQ(notes.size(), bass.size());
  for (std::size_t i = 0; i < bass.size(); ++i) {
    EXPECT_DOUBLE_EQ(notes[i].atMs, bass[i].atMs) << i;
    EXPECT_DOUBLE_EQ(notes[i].lengthMs, bass[i].lengthMs) << i;
    EXPECT_NEAR(notes[i].freqHz, midiToHz(bass[i].midi), 1e-9) << i;
    EXPECT_DOUBLE_EQ(notes[i].gain, bass[i].gain) << i;
  }
}

// Without the space the pattern has eight steps of 125 ms, a quarter of a beat. The marks at steps
// 0, 2, 4 and 6 fall at 0, 250, 500 and 750 ms. The length of 0.1 beats gives 50 ms.
TEST(Song, StepsAreSixteenthsAndSoftHitsAreQuieter) {
  const auto recipes = parseRecipes(kSong, "song.json");
  const Part& kit = recipes.at(0).parts.at(1);
  // The track's gain goes on the voice and the strength of a hit on its note, so neither is folded
  // into the other.
  EXPECT_DOUBLE_EQ(kit.voice.gain, 0.5);  // the track's gain
  const std::vector<std::pair<double, double>> hits = {{0, 1}, {250, 0.45}, {500, 1}, {750, 0.45}};
  ASSERT_EQ(kit.notes.size(),
            hits.size());  // the spaces are only for the eye; the second bar rests
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_DOUBLE_EQ(kit.notes[i].atMs, hits[i].first) << i;
    EXPECT_DOUBLE_EQ(kit.notes[i].gain, hits[i].second) << i;
    EXPECT_DOUBLE_EQ(kit.notes[i].lengthMs, 50) << i;
  }
}

struct PatternUseCase {
  std::string text;
  // True when parsePatternUse should return nothing; the name and transposition are then not
  // compared.
  bool rest;
  std::string name;
  int transpose;
};

// A sign counts as transposition only with a name before it and a number after it. So "lead-a",
// "x+" and "+3" stay whole names with a transposition of 0.
TEST(Song, PatternUsesReadNameAndTransposition) {
  const std::vector<PatternUseCase> cases = {{"bass", false, "bass", 0},
                                             {"bass+7", false, "bass", 7},
                                             {"bass-5", false, "bass", -5},
                                             {"-", true, "", 0},
                                             {"", true, "", 0},
                                             {"lead-a", false, "lead-a", 0},
                                             {"arp+12", false, "arp", 12},
                                             {"x+", false, "x+", 0},
                                             {"+3", false, "+3", 0}};
  for (const PatternUseCase& c : cases) {
    const auto use = parsePatternUse(c.text);
    // Stops the test on a mismatch, so past the next line the result holds a value.
    ASSERT_EQ(!use.has_value(), c.rest) << c.text;
    if (!use) continue;
    EXPECT_EQ(use->name, c.name) << c.text;
    EXPECT_EQ(use->transpose, c.transpose) << c.text;
  }
}

// A long note on the last beat: in the looping music its tail is heard at the start.
std::string lastBeatNote(bool asSong) {
  // Both forms describe the same sound: A4 from 1500 ms to 2500 ms in a sound of 2000 ms. The 500
  // ms that overrun are what the test looks for at the start.
  if (asSong) {
    return R"({"sounds": {"s": {"song": {"tempo_bpm": 120, "beats_per_bar": 4, "bars": 1,
      "instruments": {"pad": {"voices": [{"wave": "sine", "envelope": {"release_ms": 10}}]}},
      "patterns": {"p": {"notes": [["A4", 3, 2]]}},
      "tracks": [{"instrument": "pad", "bars": ["p"]}]}}}})";
  }
  return R"({"sounds": {"s": {"length_ms": 2000, "voices": [{"wave": "sine", "envelope": {"release_ms": 10},
      "notes": [{"at_ms": 1500, "length_ms": 1000, "pitch": "A4"}]}]}}})";
}

// Reads without a bounds check, so the range must lie inside the mix. An empty range gives 0.
double peakBetween(const std::vector<float>& mix, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t i = from; i < to; ++i)
    peak = std::max(peak, static_cast<double>(std::abs(mix[i])));
  return peak;
}

TEST(Song, WhatRingsPastTheLastBarIsHeardAtTheStart) {
  const std::vector<float> song = mixSound(parseRecipes(lastBeatNote(true), "loop.json").at(0));
  const std::vector<float> plain = mixSound(parseRecipes(lastBeatNote(false), "plain.json").at(0));
  // The tail is folded into the 2000 ms and doesn't make the mix longer. The size checks also keep
  // the reads below in range.
  ASSERT_EQ(song.size(), 2000u * kSampleRate / 1000);
  ASSERT_EQ(plain.size(), song.size());
  const std::size_t early = kSampleRate / 10;  // the first 100 ms
  EXPECT_GT(peakBetween(song, 0, early), 0.5);
  // Exactly 0 can be asked for because the plain sound's only note starts at 1500 ms.
  EXPECT_EQ(peakBetween(plain, 0, early), 0.0);
}

}  // namespace
}  // namespace zarvella::sound
