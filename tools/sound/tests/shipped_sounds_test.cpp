// The sounds the game ships, rendered from content/sound/sounds.json: each one
// audible, never clipped, as long as documented, and the music loops cleanly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "zarvella/sound/game_sounds.hpp"
#include "zarvella/sound/recipe_parser.hpp"
#include "zarvella/sound/render.hpp"

namespace zarvella::sound {
namespace {

std::vector<SoundRecipe> shippedRecipes() {
  // getenv returns null for an unset variable, which must be caught before the path is used.
  // Throwing fails the test with a hint on how to run it.
  const char* file = std::getenv("ZARVELLA_SOUND_RECIPES");
  if (file == nullptr)
    throw std::runtime_error(
        "ZARVELLA_SOUND_RECIPES is not set: ctest sets it to content/sound/sounds.json");
  return loadRecipes(file);
}

// The result refers into the caller's vector, so that vector has to outlive it; do not pass a
// temporary list and keep the reference.
const SoundRecipe& recipeNamed(const std::vector<SoundRecipe>& recipes, const std::string& name) {
  for (const SoundRecipe& recipe : recipes) {
    if (recipe.name == name) return recipe;
  }
  throw std::runtime_error("no recipe for " + name);
}

// The lengths content/sound/README.md promises for each sound.
struct Documented {
  std::string name;
  double minMs;
  double maxMs;
};

std::ostream& operator<<(std::ostream& out, const Documented& sound) {
  return out << sound.name;
}

// Full scale, 1.0, is 0 dB and half of it about -6 dB. Complete silence gives minus infinity,
// which fails every lower limit below.
double dbfs(double level) {
  return 20.0 * std::log10(level);
}

// Looks at samples from up to but not including to. Widening to int first lets abs handle -32768.
double peakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak / 32768.0;
}

// The range must not be empty, since its length is the divisor.
double rmsOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  double energy = 0;
  for (std::size_t i = from; i < to; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(energy / static_cast<double>(to - from)) / 32768.0;
}

class ShippedSound : public ::testing::TestWithParam<Documented> {
 protected:
  // Runs before each test, so every test renders its sound afresh. The recipes are kept as a
  // member because the length check looks the sound up again.
  void SetUp() override {
    recipes_ = shippedRecipes();
    pcm_ = renderSound(recipeNamed(recipes_, GetParam().name));
  }

  std::vector<SoundRecipe> recipes_;
  Pcm pcm_;
};

TEST_P(ShippedSound, IsAudibleUnclippedAndAsLongAsDocumented) {
  const auto& samples = pcm_.samples;
  ASSERT_FALSE(samples.empty());
  const double lengthMs = samples.size() * 1000.0 / pcm_.sampleRate;
  EXPECT_GE(lengthMs, GetParam().minMs);
  EXPECT_LE(lengthMs, GetParam().maxMs);
  // The small tolerance covers rounding to a whole number of samples.
  EXPECT_NEAR(lengthMs, recipeNamed(recipes_, GetParam().name).lengthMs, 0.05);
  const double peak = dbfs(peakOf(samples, 0, samples.size()));
  EXPECT_NEAR(peak, kPeakDbfs, 0.1);
  // Values beyond full scale are clamped to 32767 in size, so a sample at that value may have been
  // cut off.
  for (std::int16_t sample : samples) ASSERT_LT(std::abs(static_cast<int>(sample)), 32767);
  EXPECT_GT(dbfs(rmsOf(samples, 0, samples.size())), -35.0);  // a real sound, not a lone blip
}

TEST_P(ShippedSound, StartsAndEndsWithoutAClick) {
  const auto& samples = pcm_.samples;
  // 200 out of 32768 is about -44 dB, low enough for a start or stop without an audible step.
  EXPECT_LT(std::abs(samples.front()), 200);
  EXPECT_LT(std::abs(samples.back()), 200);
}

// The names must match the recipes, and they double as test names, so they are limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Game, ShippedSound,
    ::testing::Values(Documented{"gamebuttons", 60, 90}, Documented{"aaawrong", 350, 450},
                      Documented{"aaacorrect", 450, 550}, Documented{"shutter", 200, 300},
                      Documented{"stickersound", 250, 350}, Documented{"winds", 8000, 12000},
                      Documented{"titlescreennext", 600, 800}, Documented{"great", 1000, 1400},
                      Documented{"fivestars", 1800, 2300}, Documented{"onestar", 1000, 1400},
                      Documented{"music", 32000, 40000}),
    [](const auto& info) { return info.param.name; });

TEST(ShippedSounds, EveryGameSoundHasARecipe) {
  const auto recipes = shippedRecipes();
  EXPECT_NO_THROW(requireGameSounds(recipes, "sounds.json"));
}

TEST(ShippedSounds, TheMusicLoopsOnABarLine) {
  const auto recipes = shippedRecipes();
  const SoundRecipe& music = recipeNamed(recipes, "music");
  EXPECT_TRUE(music.loop);
  EXPECT_GE(music.lengthMs, 30000);
  const Pcm pcm = renderSound(music);
  const auto& samples = pcm.samples;
  // Near zero at both ends, and no jump from the last sample round to the first.
  EXPECT_LT(std::abs(samples.front()), 100);
  EXPECT_LT(std::abs(samples.back()), 100);
  // Stricter than the two checks above: ends at 99 and -99 would pass both, yet jump by 198 at the
  // loop point.
  EXPECT_LT(std::abs(samples.front() - samples.back()), 100);
  // The groove carries on through the loop point: the last and first half seconds
  // are about as loud as the rest, not a fade-out and fade-in.
  const std::size_t half = pcm.sampleRate / 2;
  const double whole = dbfs(rmsOf(samples, 0, samples.size()));
  // 6 dB below the whole is about half its level; a fade at the loop point would fall further.
  EXPECT_GT(dbfs(rmsOf(samples, 0, half)), whole - 6);
  EXPECT_GT(dbfs(rmsOf(samples, samples.size() - half, samples.size())), whole - 6);
}

TEST(ShippedSounds, TheWindRisesOutOfSilenceAndSettlesBack) {
  const auto recipes = shippedRecipes();
  const Pcm pcm = renderSound(recipeNamed(recipes, "winds"));
  const auto& samples = pcm.samples;
  // A fifth of a second at each end must stay 15 dB under the whole, which is less than about 0.18
  // of its level.
  const std::size_t fifth = pcm.sampleRate / 5;
  const double whole = dbfs(rmsOf(samples, 0, samples.size()));
  EXPECT_LT(dbfs(rmsOf(samples, 0, fifth)), whole - 15);
  EXPECT_LT(dbfs(rmsOf(samples, samples.size() - fifth, samples.size())), whole - 15);
}

TEST(ShippedSounds, RenderTheSameEveryTime) {
  const auto recipes = shippedRecipes();
  const SoundRecipe& sticker = recipeNamed(recipes, "stickersound");
  // Every sample must match exactly, so any noise or random movement has to start from a fixed
  // seed on each render.
  EXPECT_EQ(renderSound(sticker).samples, renderSound(sticker).samples);
}

}  // namespace
}  // namespace zarvella::sound
