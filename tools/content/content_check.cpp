#include "tools/content/content_check.hpp"

#include "core/content.hpp"
#include "platform/dir_content.hpp"
#include "zarvella/art/contact_sheet.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella {

namespace {

constexpr size_t kPictures = QuestionBank::kQuestions + 1;

std::vector<art::CarRecipe> readRecipes(const std::filesystem::path& folder,
                                        std::vector<std::string>& faults) {
  try {
    std::vector<art::CarRecipe> recipes = art::load_recipes(folder / "art" / "cars.json");
    if (recipes.size() != kPictures) {
      faults.push_back("content/art/cars.json: " + std::to_string(recipes.size()) +
                       " car recipes; the game has 201 pictures");
    }
    return recipes;
  } catch (const art::RecipeError& error) {
    faults.push_back(error.what());
  } catch (const std::exception& error) {
    faults.push_back(std::string("content/art/cars.json: ") + error.what());
  }
  return {};
}

}  // namespace

std::vector<std::string> checkContentFolder(const std::filesystem::path& folder) {
  DirContentSource source(folder);
  std::vector<std::string> faults = contentFaults(source);
  readRecipes(folder, faults);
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
  std::vector<std::string> answers{content->bank.intro().correctName};
  for (int32_t q = 1; q <= QuestionBank::kQuestions; ++q) {
    answers.push_back(content->bank.find(q)->correctName);
  }
  try {
    art::write_contact_sheet(recipes, answers, out);
  } catch (const std::exception& error) {
    return {out.string() + ": " + error.what()};
  }
  return {};
}

}  // namespace zarvella
