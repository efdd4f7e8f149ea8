// Broken recipes must be reported with the file, the sound and the field, never a crash.

#include "zarvella/sound/recipe_parser.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "zarvella/sound/game_sounds.hpp"

namespace zarvella::sound {
namespace {

using nlohmann::json;

// A small recipe file that exercises every kind of field; each case breaks one thing.
json sampleRecipes() {
  // Every call parses a fresh copy, so the damage one case does never reaches another. The recipes
  // must stay valid as they stand, because two tests below parse them unbroken. The cases address
  // fields by position, such as voices/1 for the organ part, so adding or moving a voice, note,
  // track or pattern entry can point them at a different field.
  return json::parse(R"({
    "sounds": {
      "beep": {
        "length_ms": 500,
        "reverb": {"mix": 0.2},
        "instruments": {"organ": {"voices": [{"wave": "square"}, {"wave": "sine", "ratio": 2}]}},
        "voices": [
          {"wave": "saw", "gain": 0.5,
           "envelope": {"attack_ms": 5, "decay_ms": 100, "sustain": 0.5, "release_ms": 50},
           "filters": [{"type": "lowpass", "cutoff_hz": 2000}],
           "unison": {"count": 3, "detune_cents": 10},
           "lfo": {"shape": "smooth", "rate_hz": 2, "depth": 0.5},
           "notes": [{"at_ms": 0, "length_ms": 200, "pitch": "A4"}, {"at_ms": 250, "length_ms": 100, "freq_hz": 300, "to_hz": 600}]},
          {"instrument": "organ", "gain": 0.5, "notes": [{"at_ms": 100, "length_ms": 100, "pitch": 60}]}
        ]
      },
      "tune": {
        "song": {
          "tempo_bpm": 120, "beats_per_bar": 4, "bars": 2,
          "instruments": {"bass": {"voices": [{"wave": "triangle"}]}, "kit": {"voices": [{"wave": "noise"}]}},
          "patterns": {
            "bass": {"notes": [["C2", 0, 1], ["E2 G2", 2, 1, 0.5]]},
            "drums": {"steps": "x.o.x.o."}
          },
          "tracks": [
            {"instrument": "bass", "bars": ["bass", "bass+7"]},
            {"instrument": "kit", "gain": 0.5, "bars": ["drums", "-"]}
          ]
        }
      }
    }
  })");
}

struct BrokenRecipe {
  // A JSON pointer: keys and list positions separated by slashes, counted from 0. It may name a
  // field that the sample does not have, which then gets added.
  std::string pointer;  // the field to change
  // Because null means removal, this table cannot express a field that is present with the value
  // null.
  json value;           // null removes the field
  // Only the beginning of the error is compared, so this may stop before the end of the text but
  // must match from the file name on.
  std::string message;  // what the publisher is told
};

// GoogleTest uses this to print the parameter of a failing case. It has to live in the same
// namespace as the struct to be found.
std::ostream& operator<<(std::ostream& out, const BrokenRecipe& broken) {
  return out << broken.pointer;
}

// "voices_0_wave_3": the field and the case's place in the table, unique and readable in ctest.
std::string caseName(const BrokenRecipe& broken, std::size_t index) {
  // Searching from position 1 skips the leading slash and drops the first key:
  // "/sounds/beep/length_ms" becomes "beep/length_ms". With a single key, as in "/extra", find
  // gives npos, npos + 1 wraps to 0 and the whole pointer is kept, ending up as "_extra" plus the
  // index.
  std::string name = broken.pointer.substr(broken.pointer.find('/', 1) + 1);
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores in case names, so slashes and the
    // plus in "bass+2" are replaced. The cast matters because isalnum is undefined for negative
    // char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  // Several cases break the same field, such as the wrong and the missing wave of voice 0, and
  // only the index keeps their names apart. Inserting a case in the middle of the table renames
  // those after it.
  return name + "_" + std::to_string(index);
}

// Holds no state; it only ties the tests to the parameter type.
class BrokenRecipeTest : public ::testing::TestWithParam<BrokenRecipe> {};

// Damages one field of a fresh sample, turns the result back into text and parses that, so each
// case takes the same route as the contents of a real file. The parser has to answer with a
// RecipeError that begins with the expected message. Any other exception escapes the catch and
// GoogleTest counts it as a failure.
TEST_P(BrokenRecipeTest, NamesFileSoundAndField) {
  const BrokenRecipe& broken = GetParam();
  json recipes = sampleRecipes();
  const json::json_pointer pointer(broken.pointer);
  if (broken.value.is_null()) {
    // The field has to be erased from its parent, since a value cannot remove itself. Erasing by
    // key works on objects only, so a removal case must name a member and not a place in a list.
    recipes[pointer.parent_pointer()].erase(pointer.back());
  } else {
    // Assigning through a pointer creates a member that does not exist yet. This is how misspelled
    // fields like 'gian' and extra ones like 'song' get into the recipe.
    recipes[pointer] = broken.value;
  }
  try {
    parseRecipes(recipes.dump(), "sounds.json");
    // Reached only when the parser accepted the broken recipe. FAIL returns from the test, so it
    // does not run into the catch below.
    FAIL() << "no error for " << broken.pointer;
  } catch (const RecipeError& error) {
    // rfind with position 0 looks at the very start only, which makes this a starts-with check.
    // The full error is printed on a mismatch.
    EXPECT_EQ(std::string(error.what()).rfind(broken.message, 0), 0u) << error.what();
  }
}

// Each case is the pointer, the new value and the start of the expected error. Messages name the
// field relative to its sound, with list positions in brackets, so /sounds/beep/voices/0/wave is
// reported as 'voices[0].wave' of 'beep'. Some limits depend on other fields of the sample: 17
// steps of 0.25 beats make 4.25, too long for a bar of 4, and a fade of 600 ms exceeds the 500 ms
// sound. Changing those sample values, or the wording or ranges in the parser, means changing the
// cases here too.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenRecipeTest,
    ::testing::Values(
        BrokenRecipe{"/sounds/beep/voices/0/wave", "sawtooth",
                     "sounds.json: sound 'beep': field 'voices[0].wave': 'sawtooth' is not one of "
                     "sine, square, saw, triangle, noise"},
        BrokenRecipe{"/sounds/beep/voices/0/wave", nullptr,
                     "sounds.json: sound 'beep': field 'voices[0].wave': is missing"},
        BrokenRecipe{"/sounds/beep/length_ms", nullptr,
                     "sounds.json: sound 'beep': field 'length_ms': is missing"},
        BrokenRecipe{"/sounds/beep/length_ms", "long",
                     "sounds.json: sound 'beep': field 'length_ms': expected a number from 1 to "
                     "600000, got \"long\""},
        BrokenRecipe{"/sounds/beep/voices/0/envelope/attack_ms", -1,
                     "sounds.json: sound 'beep': field 'voices[0].envelope.attack_ms': is -1 but "
                     "must be from 0 to 600000"},
        BrokenRecipe{"/sounds/beep/voices/0/envelope/sustain", 1.5,
                     "sounds.json: sound 'beep': field 'voices[0].envelope.sustain': is 1.5 but "
                     "must be from 0 to 1"},
        BrokenRecipe{"/sounds/beep/voices/0/envelope/atack_ms", 3,
                     "sounds.json: sound 'beep': field 'voices[0].envelope.atack_ms': is not a "
                     "known field (check the spelling)"},
        BrokenRecipe{"/sounds/beep/voices/0/gian", 1,
                     "sounds.json: sound 'beep': field 'voices[0].gian': is not a known field "
                     "(check the spelling)"},
        BrokenRecipe{"/sounds/beep/voices/0/filters/0/type", "notch",
                     "sounds.json: sound 'beep': field 'voices[0].filters[0].type': 'notch' is not "
                     "one of lowpass, highpass, bandpass"},
        BrokenRecipe{"/sounds/beep/voices/0/filters/0/cutoff_hz", 50000,
                     "sounds.json: sound 'beep': field 'voices[0].filters[0].cutoff_hz': is 50000 "
                     "but must be from 20 to 20000"},
        BrokenRecipe{"/sounds/beep/voices/0/filters", json::object(),
                     "sounds.json: sound 'beep': field 'voices[0].filters': expected a list [ ... "
                     "], got an object"},
        BrokenRecipe{"/sounds/beep/voices/0/unison/count", 2.5,
                     "sounds.json: sound 'beep': field 'voices[0].unison.count': expected a whole "
                     "number from 1 to 8, got 2.5"},
        BrokenRecipe{"/sounds/beep/voices/0/lfo/shape", "square",
                     "sounds.json: sound 'beep': field 'voices[0].lfo.shape': 'square' is not one "
                     "of sine, random, smooth"},
        BrokenRecipe{"/sounds/beep/voices/0/notes/0/pitch", "H4",
                     "sounds.json: sound 'beep': field 'voices[0].notes[0].pitch': 'H4' is not a "
                     "note name like A4, C#5 or Bb3"},
        BrokenRecipe{"/sounds/beep/voices/0/notes/0/pitch", 130,
                     "sounds.json: sound 'beep': field 'voices[0].notes[0].pitch': is 130 but must "
                     "be from 0 to 127"},
        BrokenRecipe{
            "/sounds/beep/voices/0/notes/0/pitch", nullptr,
            "sounds.json: sound 'beep': field 'voices[0].notes[0]': needs 'pitch' or 'freq_hz'"},
        BrokenRecipe{"/sounds/beep/voices/0/notes/0/freq_hz", 440,
                     "sounds.json: sound 'beep': field 'voices[0].notes[0]': give 'pitch' or "
                     "'freq_hz', not both"},
        BrokenRecipe{"/sounds/beep/voices/0/notes/1/at_ms", 900,
                     "sounds.json: sound 'beep': field 'voices[0].notes[1].at_ms': 900 ms is not "
                     "before the sound's end (500 ms)"},
        BrokenRecipe{"/sounds/beep/voices/0/notes/1/length_ms", 0,
                     "sounds.json: sound 'beep': field 'voices[0].notes[1].length_ms': is 0 but "
                     "must be from 0.1 to 600000"},
        BrokenRecipe{"/sounds/beep/voices/0/notes", nullptr,
                     "sounds.json: sound 'beep': field 'voices[0].notes': is missing"},
        BrokenRecipe{
            "/sounds/beep/voices/1/instrument", "tuba",
            "sounds.json: sound 'beep': field 'voices[1].instrument': no instrument named 'tuba'"},
        BrokenRecipe{"/sounds/beep/voices/1/wave", "sine",
                     "sounds.json: sound 'beep': field 'voices[1]': give either 'wave' (a voice of "
                     "its own) or 'instrument', not both"},
        BrokenRecipe{"/sounds/beep/instruments/organ/voices", json::array(),
                     "sounds.json: sound 'beep': field 'instruments.organ.voices': an instrument "
                     "needs at least one voice"},
        BrokenRecipe{"/sounds/beep/voices", json::array(),
                     "sounds.json: sound 'beep': field 'voices': a sound needs at least one voice"},
        BrokenRecipe{"/sounds/beep/reverb/mix", 2,
                     "sounds.json: sound 'beep': field 'reverb.mix': is 2 but must be from 0 to 1"},
        BrokenRecipe{"/sounds/beep/fade_out_ms", 600,
                     "sounds.json: sound 'beep': the fades are longer than the sound"},
        BrokenRecipe{"/sounds/beep/song", json::object(),
                     "sounds.json: sound 'beep': give either 'voices' or 'song'"},
        BrokenRecipe{"/sounds/tune/length_ms", 1000,
                     "sounds.json: sound 'tune': field 'length_ms': the song's tempo and bars set "
                     "the length; leave this out"},
        BrokenRecipe{
            "/sounds/tune/song/tempo_bpm", 0,
            "sounds.json: sound 'tune': field 'song.tempo_bpm': is 0 but must be from 30 to 300"},
        BrokenRecipe{"/sounds/tune/song/bars", nullptr,
                     "sounds.json: sound 'tune': field 'song.bars': is missing"},
        BrokenRecipe{
            "/sounds/tune/song/tracks/0/bars/1", "bassX",
            "sounds.json: sound 'tune': field 'song.tracks[0].bars[1]': no pattern named 'bassX'"},
        BrokenRecipe{
            "/sounds/tune/song/tracks/0/bars", json::array({"bass"}),
            "sounds.json: sound 'tune': field 'song.tracks[0].bars': lists 1 bars, the song has 2"},
        BrokenRecipe{"/sounds/tune/song/tracks/1/instrument", "drums",
                     "sounds.json: sound 'tune': field 'song.tracks[1].instrument': no instrument "
                     "named 'drums'"},
        BrokenRecipe{"/sounds/tune/song/patterns/drums/steps", "x..q",
                     "sounds.json: sound 'tune': field 'song.patterns.drums.steps': 'q' is not a "
                     "step; use x (hit), o (soft hit) or . (rest)"},
        BrokenRecipe{"/sounds/tune/song/patterns/drums/steps", "x...x...x...x...x",
                     "sounds.json: sound 'tune': field 'song.patterns.drums.steps': 17 steps of "
                     "0.25 beats do not fit in a bar of 4 beats"},
        BrokenRecipe{"/sounds/tune/song/patterns/drums/notes", json::array(),
                     "sounds.json: sound 'tune': field 'song.patterns.drums': give either 'notes' "
                     "or 'steps'"},
        BrokenRecipe{"/sounds/tune/song/patterns/bass/notes/0/1", 4,
                     "sounds.json: sound 'tune': field 'song.patterns.bass.notes[0][1]': starts on "
                     "beat 4, past the bar's 4 beats"},
        BrokenRecipe{"/sounds/tune/song/patterns/bass/notes/1/0", "E2 X2",
                     "sounds.json: sound 'tune': field 'song.patterns.bass.notes[1][0]': 'E2 X2' "
                     "is not a note name like A4 or a chord like \"C4 E4 G4\""},
        BrokenRecipe{
            "/sounds/tune/song/patterns/bass/notes/0", json::array({"C2", 0}),
            "sounds.json: sound 'tune': field 'song.patterns.bass.notes[0]': must be [pitch, "
            "start_beat, length_beats] or [pitch, start_beat, length_beats, gain]"},
        BrokenRecipe{"/sounds/tune/song/patterns/bass+2", json::parse(R"({"steps": "x"})"),
                     "sounds.json: sound 'tune': field 'song.patterns.bass+2': a pattern name must "
                     "not be empty, \"-\" or end in +N or -N (that is how tracks transpose)"},
        BrokenRecipe{"/sounds", json::array(),
                     "sounds.json: field 'sounds': expected an object { ... }, got a list"},
        BrokenRecipe{"/extra", 1,
                     "sounds.json: field 'extra': is not a known field (check the spelling)"}),
    [](const ::testing::TestParamInfo<BrokenRecipe>& info) {
      // The index is the case's place in the list above, counted from 0, so the first case is
      // called beep_voices_0_wave_0.
      return caseName(info.param, info.index);
    });

TEST(RecipeFile, NotJsonIsReportedWithTheFileName) {
  try {
    // The text breaks off after 12 characters, with both objects still open. Column 13 is
    // therefore the place just past the end, where the parser still expected more.
    parseRecipes("{\"sounds\": {", "sounds.json");
    FAIL();
  } catch (const RecipeError& error) {
    // Only the start is compared, which leaves the JSON library free to word the details that
    // follow.
    EXPECT_EQ(std::string(error.what()).rfind("sounds.json: line 1, column 13: not valid JSON", 0),
              0u)
        << error.what();
  }
}

TEST(RecipeFile, AMissingFileIsReportedNotThrownAsSomethingElse) {
  // Names the exact exception type, so callers can rely on one catch for unreadable files and for
  // broken recipes.
  EXPECT_THROW(loadRecipes("/nonexistent/sounds.json"), RecipeError);
}

TEST(RecipeFile, EveryGameSoundMustHaveARecipe) {
  // Kept outside the try block: the sample itself has to parse, and an error here must fail the
  // test instead of being taken for the expected one.
  const auto recipes = parseRecipes(sampleRecipes().dump(), "sounds.json");
  try {
    requireGameSounds(recipes, "sounds.json");
    FAIL();
  } catch (const RecipeError& error) {
    // Compares the whole message, unlike the table above. It names one missing sound, so it
    // depends on 'gamebuttons' being the first one that the check finds absent.
    EXPECT_STREQ(error.what(),
                 "sounds.json: field 'sounds': the game's sound 'gamebuttons' has no recipe");
  }
}

TEST(RecipeFile, ReadsWhatTheSampleSays) {
  const auto recipes = parseRecipes(sampleRecipes().dump(), "sounds.json");
  // Asserted before indexing. "beep" comes before "tune" both in the file and in alphabetical
  // order, so recipes[0] is the beep under either ordering.
  ASSERT_EQ(recipes.size(), 2u);
  const SoundRecipe& beep = recipes[0];
  EXPECT_EQ(beep.name, "beep");
  EXPECT_DOUBLE_EQ(beep.lengthMs, 500);
  // The sample says nothing about looping, so this checks the default.
  EXPECT_FALSE(beep.loop);
  // An instrument is spread out into one part per voice, each with the notes of the voice that
  // refers to it. The order is that of the recipe, so parts[1] is the organ's square and parts[2]
  // its sine.
  ASSERT_EQ(beep.parts.size(), 3u);  // one voice, then the organ's two
  const Voice& saw = beep.parts[0].voice;
  EXPECT_EQ(saw.wave, Wave::Saw);
  EXPECT_EQ(saw.unison.count, 3);
  EXPECT_EQ(saw.lfo.shape, LfoShape::Smooth);
  ASSERT_EQ(beep.parts[0].notes.size(), 2u);
  // A pitch name and a plain frequency both end up as Hz: A4 becomes 440, while the second note's
  // to_hz of 600 is taken as it is.
  EXPECT_NEAR(beep.parts[0].notes[0].freqHz, 440.0, 1e-9);
  EXPECT_NEAR(beep.parts[0].notes[1].toFreqHz, 600.0, 1e-9);
  // The organ's square gives no gain of its own and counts as 1, so the product is 1 * 0.5.
  EXPECT_DOUBLE_EQ(beep.parts[1].voice.gain, 0.5);  // the organ's gain times the part's
  EXPECT_DOUBLE_EQ(beep.parts[2].voice.ratio, 2);
  // The note keeps the frequency of the written pitch, not the 523.25 Hz that a ratio of 2 would
  // give. The ratio stays separate in the voice, so applying it to the notes while parsing would
  // break this.
  EXPECT_NEAR(beep.parts[2].notes[0].freqHz, 261.6256, 1e-3);  // MIDI 60
}

}  // namespace
}  // namespace zarvella::sound
