/*
 * Builds one recipe for each member of the top-level "sounds" field. Loading from disk reads the
 * file whole and passes its path on as the name the parser uses for the text.
 */
#include "zarvella/sound/recipe_parser.hpp"

#include <fstream>
#include <sstream>

#include "sound_parser.hpp"
#include "zarvella/recipe/fields.hpp"

namespace zarvella::sound {

std::vector<SoundRecipe> parseRecipes(std::string_view text, const std::string& fileName) {
  const nlohmann::json document = recipe::parseDocument(text, fileName);
  recipe::Fields top(document, std::make_shared<const recipe::Place>(recipe::Place{fileName, ""}));
  std::vector<SoundRecipe> recipes;
  for (const auto& [name, entry] : top.field("sounds").members()) {
    if (name.empty()) entry.fail("a sound needs a name");
    recipes.push_back(parseSound(name, entry.asEntry("sound '" + name + "'")));
  }
  // Has to follow the reading of "sounds", which would otherwise still be unread.
  top.rejectUnread();
  return recipes;
}

std::vector<SoundRecipe> loadRecipes(const std::filesystem::path& file) {
  // Binary mode hands the parser the file's exact bytes, with no line-ending translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseRecipes(text.str(), file.string());
}

}  // namespace zarvella::sound
