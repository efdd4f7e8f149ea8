// The assets folder: a render fills it and lists the lengths the game reads,
// and a publisher's recordings always win over rendered sounds.

#include "zarvella/sound/asset_folder.hpp"

#include <gtest/gtest.h>

#include "sound_files.hpp"
#include "temp_folder.hpp"
#include "tiny_recipes.hpp"
#include "zarvella/sound/game_sounds.hpp"
#include "zarvella/sound/recipe_parser.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {
namespace {

using testing::readText;
using testing::TempFolder;

// Recipes for all the game's sounds, each with the given length, so a test can tell one render
// from another by its lengths.
std::vector<SoundRecipe> tiny(int lengthMs = 50) {
  return parseRecipes(testing::tinyGameRecipes(lengthMs), "tiny.json");
}

// Builds the expected lengths.txt: one line per game sound, in the order of kGameSounds. A test
// with one recording passes its name and length, and the other sounds keep the common length.
std::string expectedLengths(int lengthMs, const std::string& name = "", int nameLengthMs = 0) {
  std::string text;
  for (std::string_view sound : kGameSounds) {
    text +=
        std::string(sound) + " " + std::to_string(sound == name ? nameLengthMs : lengthMs) + "\n";
  }
  return text;
}

TEST(AssetFolder, ARenderWritesEverySoundAndTheirLengths) {
  TempFolder folder;
  // The target is a subfolder the test does not create, so the render has to make it.
  const RenderReport report = renderInto(tiny(), folder.path() / "assets");
  EXPECT_EQ(report.rendered.size(), kGameSounds.size());
  EXPECT_TRUE(report.keptRecordings.empty());
  for (std::string_view name : kGameSounds) {
    EXPECT_TRUE(readWav(folder.path() / "assets" / (std::string(name) + ".wav")).renderedHere)
        << name;
  }
  EXPECT_EQ(readText(folder.path() / "assets" / "lengths.txt"), expectedLengths(50));
}

// The second render must recognise the first one's files as its own. If it took them for
// recordings, music.wav would keep its 50 ms, or 2205 frames.
TEST(AssetFolder, ARenderReplacesItsOwnEarlierSounds) {
  TempFolder folder;
  renderInto(tiny(50), folder.path());
  renderInto(tiny(80), folder.path());
  // 80 ms at 44100 Hz is 3528 frames; multiplying by 441 and dividing by 10 stays exact in
  // integers.
  EXPECT_EQ(readWav(folder / "music.wav").frames, 80u * 441 / 10);
  EXPECT_EQ(readText(folder / "lengths.txt"), expectedLengths(80));
}

TEST(AssetFolder, APublishersWavIsKeptUntouched) {
  TempFolder folder;
  // An odd length that no recipe here uses, so the listed 1234 can only come from the recording.
  testing::writeRecording(folder / "aaacorrect.wav", 1234);
  const std::string before = readText(folder / "aaacorrect.wav");
  const RenderReport report = renderInto(tiny(), folder.path());
  EXPECT_EQ(report.keptRecordings, std::vector<std::string>{"aaacorrect"});
  // Compares the whole file, so even a rewrite with the same sound but other bytes would fail.
  EXPECT_EQ(readText(folder / "aaacorrect.wav"), before);
  EXPECT_EQ(readText(folder / "lengths.txt"), expectedLengths(50, "aaacorrect", 1234));
}

TEST(AssetFolder, APublishersOggReplacesTheRenderedWav) {
  TempFolder folder;
  // The first render leaves a music.wav behind, so that the second one has something to remove
  // when it finds the Ogg file.
  renderInto(tiny(), folder.path());
  // The last argument is the sample count: 44100 * 33 at 44100 Hz is 33 seconds, listed as 33000
  // ms.
  testing::writeFile(folder / "music.ogg", testing::makeOgg("vorbis", 44100, 44100 * 33));
  const RenderReport report = renderInto(tiny(), folder.path());
  EXPECT_EQ(report.keptRecordings, std::vector<std::string>{"music"});
  EXPECT_FALSE(
      std::filesystem::exists(folder / "music.wav"));  // no second copy to confuse the game
  EXPECT_EQ(readText(folder / "lengths.txt"), expectedLengths(50, "music", 33000));
}

TEST(AssetFolder, AnUnreadableRecordingIsNeverOverwritten) {
  TempFolder folder;
  // These nine bytes are fewer than the 12 that a WAV header needs, so readWav refuses the file.
  // The render must report that instead of treating the file as its own and replacing it.
  testing::writeFile(folder / "winds.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
  EXPECT_THROW(renderInto(tiny(), folder.path()), AudioFileError);  // its length cannot be listed
  EXPECT_EQ(readText(folder / "winds.wav"), "not a wav");
}

TEST(AssetFolder, ListsTheGameSoundsFirstThenAnyOthers) {
  TempFolder folder;
  renderInto(tiny(), folder.path());
  // Written in reverse alphabetical order, so the expected order cannot come from the order of
  // creation. The text file checks that other file types are left out of the list.
  testing::writeRecording(folder / "bonus.wav", 100);
  testing::writeRecording(folder / "applause.wav", 100);
  testing::writeFile(folder / "notes.txt", {'x'});
  const std::vector<AssetFile> assets = listAssets(folder.path());
  ASSERT_EQ(assets.size(), kGameSounds.size() + 2);
  for (std::size_t i = 0; i < kGameSounds.size(); ++i) EXPECT_EQ(assets[i].name, kGameSounds[i]);
  EXPECT_EQ(assets[kGameSounds.size()].name, "applause");
  EXPECT_EQ(assets[kGameSounds.size() + 1].name, "bonus");
  // The last entry is one of the recordings added above and the first is a rendered game sound, so
  // both values of the flag are covered.
  EXPECT_TRUE(assets.back().recorded);
  EXPECT_FALSE(assets.front().recorded);
}

TEST(AssetFolder, AMissingGameSoundIsNamed) {
  TempFolder folder;
  renderInto(tiny(), folder.path());
  std::filesystem::remove(folder / "shutter.wav");
  try {
    lengthsText(listAssets(folder.path()));
    // Reached only if nothing was thrown; without it the test would pass when the missing sound
    // goes unnoticed.
    FAIL();
  } catch (const AudioFileError& error) {
    EXPECT_STREQ(error.what(), "the game's sound 'shutter' is missing (no shutter.wav or .ogg)");
  }
}

}  // namespace
}  // namespace zarvella::sound
