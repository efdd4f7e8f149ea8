// zarvella-sound as the build and the listening check call it.

#include "zarvella/sound/cli.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "sound_files.hpp"
#include "temp_folder.hpp"
#include "tiny_recipes.hpp"
#include "zarvella/sound/game_sounds.hpp"

namespace zarvella::sound {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Calls runCli in the test's own process with string streams, so the exit code and both outputs
// can be checked without starting a program.
Outcome run(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = runCli(arguments, out, err);
  return {code, out.str(), err.str()};
}

TEST(Cli, AWrongCommandLineShowsTheUsage) {
  // Covers no command, an unknown one, too few arguments for render and stats, and too many for
  // lengths. Exit code 2 is for a wrong command line; the failures in the tests below give 1.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"draw"}, {"render", "only-one"}, {"stats"}, {"lengths", "a", "b"}}) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("usage: zarvella-sound render RECIPES.json OUTDIR"),
              std::string::npos);
  }
}

TEST(Cli, RenderFillsTheFolderAndLengthsPrintsWhatTheGameReads) {
  TempFolder folder;
  writeText(folder / "sounds.json", testing::tinyGameRecipes(60));
  const Outcome render =
      run({"render", (folder / "sounds.json").string(), (folder / "out").string()});
  // Stops here with the error text if the render failed, since the lengths of an empty folder
  // would only confuse the result.
  ASSERT_EQ(render.code, 0) << render.err;
  EXPECT_NE(render.out.find("rendered 11 sounds"), std::string::npos) << render.out;
  const Outcome lengths = run({"lengths", (folder / "out").string()});
  EXPECT_EQ(lengths.code, 0);
  // The command and the file must agree to the byte, as both describe the same folder.
  EXPECT_EQ(lengths.out, readText(folder / "out" / "lengths.txt"));
  // The first 15 characters are exactly this line with its line break, which also fixes
  // gamebuttons as the first sound.
  EXPECT_EQ(lengths.out.substr(0, 15), "gamebuttons 60\n");
}

TEST(Cli, ABrokenRecipeFailsWithFileSoundAndField) {
  TempFolder folder;
  std::string recipes = testing::tinyGameRecipes();
  // Spoils only the first wave name in the recipes. The 6 is the length of "sine" with its quotes,
  // so the rest of the JSON stays valid.
  recipes.replace(recipes.find("\"sine\""), 6, "\"sinus\"");
  writeText(folder / "sounds.json", recipes);
  const Outcome result =
      run({"render", (folder / "sounds.json").string(), (folder / "out").string()});
  EXPECT_EQ(result.code, 1);
  // The message is checked in pieces, because the path in front differs by folder and the test
  // does not fix which sound comes first.
  EXPECT_NE(result.err.find("sounds.json: sound '"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("field 'voices[0].wave': 'sinus' is not one of"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "out" / "lengths.txt"));  // nothing half-done
}

TEST(Cli, ARecipeFileWithoutAGameSoundFails) {
  TempFolder folder;
  writeText(
      folder / "sounds.json",
      R"({"sounds": {"beep": {"length_ms": 10, "voices": [{"wave": "noise", "notes": [{"at_ms": 0, "length_ms": 5}]}]}}})");
  const Outcome result =
      run({"render", (folder / "sounds.json").string(), (folder / "out").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("the game's sound 'gamebuttons' has no recipe"), std::string::npos)
      << result.err;
}

TEST(Cli, LengthsOfAnIncompleteFolderFails) {
  TempFolder folder;
  // The folder is empty, so the error names the first sound the game needs.
  const Outcome result = run({"lengths", folder.path().string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("the game's sound 'gamebuttons' is missing"), std::string::npos)
      << result.err;
}

struct StatsCase {
  std::string label;
  std::vector<double> samples;  // what replaces the rendered shutter
  std::string flag;             // expected on the shutter's line; empty for none
  int code;
};

// Each case renders a full folder and then swaps only the shutter, so a flag or a failing exit
// code can be traced to that one file.
TEST(Cli, StatsFlagsSilentClippedAndMissingSounds) {
  const std::vector<StatsCase> cases = {
      {"fine", {0.0, 0.3, -0.3, 0.0}, "", 0},
      {"silent", {0.0, 0.0001, -0.0001, 0.0}, "SILENT", 1},
      {"clipped", {0.0, 1.0, 1.0, 0.0}, "CLIPPED", 1},
      {"missing", {}, "MISSING", 1},
  };
  for (const StatsCase& c : cases) {
    TempFolder folder;
    writeText(folder / "sounds.json", testing::tinyGameRecipes());
    ASSERT_EQ(run({"render", (folder / "sounds.json").string(), folder.path().string()}).code, 0);
    std::filesystem::remove(folder / "shutter.wav");
    // With no samples the removed file is not replaced, which makes the missing case.
    if (!c.samples.empty())
      testing::writeFile(folder / "shutter.wav", testing::makeWav({}, c.samples));
    const Outcome result = run({"stats", folder.path().string()});
    EXPECT_EQ(result.code, c.code) << c.label << "\n" << result.out;
    // The space after the name finds the table line, which is then cut at its line break so that
    // flags on other lines do not count.
    const std::size_t line = result.out.find("shutter ");
    ASSERT_NE(line, std::string::npos) << c.label;
    const std::string shutter = result.out.substr(line, result.out.find('\n', line) - line);
    if (c.flag.empty()) {
      EXPECT_EQ(shutter.find("SILENT"), std::string::npos) << shutter;
      EXPECT_EQ(shutter.find("CLIPPED"), std::string::npos) << shutter;
    } else {
      EXPECT_NE(shutter.find(c.flag), std::string::npos) << c.label << ": " << shutter;
    }
    // The other sounds must still be listed with their levels, even when the shutter fails.
    EXPECT_NE(result.out.find("gamebuttons         50 ms  peak  -1.0 dBFS"), std::string::npos)
        << result.out;
  }
}

TEST(Cli, StatsMeasuresLengthOfAnOggRecording) {
  TempFolder folder;
  writeText(folder / "sounds.json", testing::tinyGameRecipes());
  ASSERT_EQ(run({"render", (folder / "sounds.json").string(), folder.path().string()}).code, 0);
  // Opus counts its positions at 48000 per second, so 48000 * 9 is 9 seconds. The rendered
  // winds.wav is still there, so the line below also shows that the recording wins.
  testing::writeFile(folder / "winds.ogg", testing::makeOgg("opus", 0, 48000 * 9));
  const Outcome result = run({"stats", folder.path().string()});
  // A recording whose levels cannot be measured is not a failure, so the exit code stays 0.
  EXPECT_EQ(result.code, 0) << result.out;
  EXPECT_NE(result.out.find("winds             9000 ms  (Ogg recording: levels not measured)"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace zarvella::sound
