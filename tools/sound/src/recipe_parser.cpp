#include "zarvella/sound/recipe_parser.hpp"

#include <fstream>
#include <sstream>

#include "fields.hpp"
#include "sound_parser.hpp"

namespace zarvella::sound {

std::vector<SoundRecipe> parseRecipes(std::string_view text, const std::string& fileName) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw RecipeError(fileName + ": not valid JSON: " + error.what());
  }
  Fields top(document, std::make_shared<const Place>(Place{fileName, ""}), "");
  std::vector<SoundRecipe> recipes;
  for (const auto& [name, entry] : top.field("sounds").members()) {
    if (name.empty()) entry.fail("a sound needs a name");
    Fields sound(entry.json(), std::make_shared<const Place>(Place{fileName, name}), "");
    recipes.push_back(parseSound(name, sound));
  }
  top.rejectUnread();
  return recipes;
}

std::vector<SoundRecipe> loadRecipes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseRecipes(text.str(), file.string());
}

}  // namespace zarvella::sound
