/*
 * Runs the render command: loads the recipes, checks that the game's sounds are all among them,
 * renders into the folder and reports what was kept. Faults arrive as exceptions, and the three
 * kinds caught here become one line on err and exit code 1.
 */
#include <chrono>

#include "cli_commands.hpp"
#include "zarvella/sound/asset_folder.hpp"
#include "zarvella/sound/game_sounds.hpp"
#include "zarvella/sound/recipe_parser.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

int renderCommand(const std::filesystem::path& recipesFile, const std::filesystem::path& folder,
                  std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  try {
    const std::vector<SoundRecipe> recipes = loadRecipes(recipesFile);
    // Must come before renderInto, so that an incomplete recipe file stops the run before anything
    // is rendered.
    requireGameSounds(recipes, recipesFile.string());
    const RenderReport report = renderInto(recipes, folder);
    for (const std::string& name : report.keptRecordings)
      out << "zarvella-sound: kept the recording of '" << name << "'\n";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    out << "zarvella-sound: rendered " << report.rendered.size() << " sounds into "
        << folder.string() << " in " << took.count() << " ms\n";
    return 0;
  } catch (const RecipeError& error) {
    err << "zarvella-sound: " << error.what() << "\n";
  } catch (const AudioFileError& error) {
    err << "zarvella-sound: " << error.what() << "\n";
  } catch (const std::filesystem::filesystem_error& error) {
    err << "zarvella-sound: " << error.what() << "\n";
  }
  // Reached only from the handlers above, since a successful run has already returned 0.
  return 1;
}

}  // namespace zarvella::sound
