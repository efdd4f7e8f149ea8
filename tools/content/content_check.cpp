/*
 * Checks a content folder and draws two review sheets from it, a contact sheet of every car and a
 * sheet of the closest outlines. Each entry point opens the folder as a content source, then reads
 * the car recipes and ranks their outlines against each other. Problems are gathered as lines of
 * text, and the drawing functions stop before drawing when loading has produced one. Recipes and
 * answers are parallel lists in which picture n sits at index n - 1.
 */
#include "tools/content/content_check.hpp"

#include <cstdio>

#include "core/content.hpp"
#include "platform/dir_content.hpp"
#include "zarvella/art/contact_sheet.hpp"
#include "zarvella/art/lookalike.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella {

namespace {

// One more than the questions, because the intro has a picture of its own.
constexpr size_t kPictures = QuestionBank::kQuestions + 1;
constexpr const char* kRecipes = "content/art/cars";

// A load that throws gives an empty list and one fault. A wrong count adds a fault but still
// returns the recipes, so callers must look at the faults or the size before relying on a full
// set.
std::vector<art::CarRecipe> readRecipes(const std::filesystem::path& folder,
                                        std::vector<std::string>& faults) {
  try {
    std::vector<art::CarRecipe> recipes = art::load_recipes(folder / "art" / "cars");
    if (recipes.size() != kPictures) {
      faults.push_back(std::string(kRecipes) + ": " + std::to_string(recipes.size()) +
                       " car recipes; the game has 201 pictures");
    }
    return recipes;
  } catch (const art::RecipeError& error) {
    // Passed on as it stands, while the general case below puts the recipe folder in front of the
    // message.
    faults.push_back(error.what());
  } catch (const std::exception& error) {
    faults.push_back(std::string(kRecipes) + ": " + error.what());
  }
  return {};
}

// Three decimals, so 0.98765 reads as 0.988.
std::string likenessText(double likeness) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", likeness);
  return text;
}

// Pictures count from 1 and the list from 0; the number must lie between 1 and the size of the
// list, as the index is not checked.
std::string pictureText(const std::vector<art::CarRecipe>& recipes, int picture) {
  return "picture " + std::to_string(picture) + " (\"" +
         recipes[static_cast<size_t>(picture - 1)].car + "\")";
}

void checkLookalikes(const std::vector<art::CarRecipe>& recipes, std::vector<std::string>& faults) {
  for (const art::LookalikePair& pair : art::rank_lookalikes(recipes)) {
    // Stopping at the first pair under the limit relies on the ranking running from most to least
    // alike. A pair exactly at the limit is still a fault.
    if (pair.likeness < art::kLookalikeLimit) break;
    faults.push_back(std::string(kRecipes) + ": " + pictureText(recipes, pair.first) + " and " +
                     pictureText(recipes, pair.second) + " have nearly the same outline (" +
                     likenessText(pair.likeness) + "; different cars must stay under " +
                     likenessText(art::kLookalikeLimit) + ")");
  }
}

// The intro's name goes first, which shifts question q to index q: the answer to question 5 stands
// at index 5, beside the recipe of picture 6.
std::vector<std::string> bankAnswers(const GameContent& content) {
  std::vector<std::string> answers{content.bank.intro().correctName};
  for (int32_t q = 1; q <= QuestionBank::kQuestions; ++q) {
    answers.push_back(content.bank.find(q)->correctName);
  }
  return answers;
}

}  // namespace

std::vector<std::string> checkContentFolder(const std::filesystem::path& folder) {
  DirContentSource source(folder);
  std::vector<std::string> faults = contentFaults(source);
  const std::vector<art::CarRecipe> recipes = readRecipes(folder, faults);
  // With a wrong count the fault is already recorded, and the outlines are not compared.
  if (recipes.size() == kPictures) checkLookalikes(recipes, faults);
  return faults;
}

std::vector<std::string> drawContactSheet(const std::filesystem::path& folder,
                                          const std::filesystem::path& out) {
  DirContentSource source(folder);
  Expected<GameContent> content = loadContent(source);
  if (!content) return {content.error()};
  std::vector<std::string> faults;
  std::vector<art::CarRecipe> recipes = readRecipes(folder, faults);
  if (!faults.empty()) return faults;
  try {
    const auto flagged = art::flagged_pictures(art::rank_lookalikes(recipes), art::kLookalikeLimit);
    art::write_contact_sheet(recipes, bankAnswers(*content), flagged, out);
  } catch (const std::exception& error) {
    return {out.string() + ": " + error.what()};
  }
  return {};
}

LookalikeReport drawLookalikeSheet(const std::filesystem::path& folder,
                                   const std::filesystem::path& out, int pairs) {
  LookalikeReport report;
  DirContentSource source(folder);
  Expected<GameContent> content = loadContent(source);
  if (!content) return {{content.error()}, {}};
  std::vector<art::CarRecipe> recipes = readRecipes(folder, report.faults);
  if (!report.faults.empty()) return report;
  std::vector<art::LookalikePair> ranked = art::rank_lookalikes(recipes);
  const std::vector<std::string> answers = bankAnswers(*content);
  // The lines are filled before the sheet is drawn, so they remain in the report even when writing
  // the sheet fails.
  for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(pairs); ++i) {
    report.lines.push_back(likenessText(ranked[i].likeness) + "  " +
                           pictureText(recipes, ranked[i].first) + "  " +
                           pictureText(recipes, ranked[i].second));
  }
  // The smaller of the two sizes is taken because resize would otherwise pad a short ranking with
  // empty pairs.
  ranked.resize(std::min(ranked.size(), static_cast<size_t>(pairs)));
  try {
    art::write_lookalike_sheet(recipes, answers, ranked, art::kLookalikeLimit, out);
  } catch (const std::exception& error) {
    report.faults.push_back(out.string() + ": " + error.what());
  }
  return report;
}

}  // namespace zarvella
