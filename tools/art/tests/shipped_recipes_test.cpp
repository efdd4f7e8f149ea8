/*
 * Holds two tests over one folder of recipes. The first pairs each recipe with a bank entry by
 * picture number and is skipped while there is no bank; the second groups the recipes by car name
 * and compares their looks, so it needs no bank.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "zarvella/art/bank_answers.hpp"
#include "zarvella/art/recipe_parser.hpp"

// Checks the game's own car recipes (content/art/cars/) against the question bank.
// The shipped content folder, or the one ZARVELLA_CONTENT_DIR names.
namespace zarvella::art {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty still counts as set, and gives an empty path.
fs::path content_dir() {
  const char* dir = std::getenv("ZARVELLA_CONTENT_DIR");
  return fs::path(dir != nullptr ? dir : ZARVELLA_SHIPPED_CONTENT_DIR);
}

TEST(ShippedRecipes, ParseAndMatchTheBankAnswers) {
  const auto recipes = load_recipes(content_dir() / "art" / "cars");
  const fs::path bank_path = content_dir() / "bank" / "questions.tsv";
  if (!fs::exists(bank_path)) GTEST_SKIP() << "no question bank yet";
  const auto answers = load_bank_answers(bank_path);
  // This stops the test on a mismatch, before the loop looks up answers by picture number.
  ASSERT_EQ(recipes.size(), answers.size()) << "one picture per bank row (intro included)";
  for (const CarRecipe& recipe : recipes) {
    // Pictures count from 1 and answers from 0, so picture 1 is checked against entry 0.
    EXPECT_EQ(recipe.car, answers.at(static_cast<std::size_t>(recipe.picture - 1)))
        << "picture " << recipe.picture << " draws a different car than bank row "
        << recipe.picture - 1;
  }
}

bool same_colour(Colour a, Colour b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A car that answers two questions must not show the same picture twice.
TEST(ShippedRecipes, RepeatedCarsLookDifferent) {
  const auto recipes = load_recipes(content_dir() / "art" / "cars");
  // The pointers lead into recipes, which must stay alive and unchanged while the map is used.
  std::map<std::string, std::vector<const CarRecipe*>> by_name;
  for (const CarRecipe& recipe : recipes) by_name[recipe.car].push_back(&recipe);
  for (const auto& [name, versions] : by_name) {
    for (std::size_t i = 1; i < versions.size(); ++i) {
      const CarRecipe& a = *versions[0];
      const CarRecipe& b = *versions[i];
      EXPECT_FALSE(same_colour(a.paint, b.paint)) << name << ": same paint twice";
      // Sharing a scene or a sky alone is allowed; only the same pair of both fails.
      EXPECT_FALSE(a.background.scene == b.background.scene && a.background.sky == b.background.sky)
          << name << ": same scene twice";
    }
  }
}

}  // namespace
}  // namespace zarvella::art
