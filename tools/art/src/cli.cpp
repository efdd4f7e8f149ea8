/*
 * Runs the command line tool: it either renders one PNG per recipe or draws all cars on one
 * contact sheet. run_cli passes the arguments to dispatch, which picks the command by its name and
 * exact argument count. Failures below travel as exceptions and become a message and exit code 1,
 * while an unknown command or wrong count prints the usage and returns 2.
 */
#include "zarvella/art/cli.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "zarvella/art/bank_answers.hpp"
#include "zarvella/art/contact_sheet.hpp"
#include "zarvella/art/lookalike.hpp"
#include "zarvella/art/picture.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zarvella-art-cars render RECIPES OUTDIR\n"
    "      draws OUTDIR/car-001.png ... one 720x450 picture per recipe\n"
    "      (RECIPES: a recipe file, or a folder of them read in name order)\n"
    "  zarvella-art-cars sheet RECIPES BANK.tsv OUT.png\n"
    "      draws all pictures on one captioned contact sheet\n";

// Pads to three digits, so 7 gives car-007.png and 1000 gives car-1000.png. paint_sheet_picture
// builds the same name to find these files again, so the two formats must stay alike.
std::string picture_name(int picture) {
  char name[24];
  std::snprintf(name, sizeof name, "car-%03d.png", picture);
  return name;
}

int render_all(const std::string& recipes_path, const std::string& out_dir, std::ostream& out) {
  // The clock starts before loading, so the reported time includes reading the recipes.
  const auto started = std::chrono::steady_clock::now();
  const std::vector<CarRecipe> recipes = load_recipes(recipes_path);
  // An existing folder is fine here, and pictures of the same name are written anew. If one recipe
  // throws, the pictures before it remain on disk.
  std::filesystem::create_directories(out_dir);
  for (const CarRecipe& recipe : recipes) {
    write_car_picture(recipe, std::filesystem::path(out_dir) / picture_name(recipe.picture));
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  out << "rendered " << recipes.size() << " car pictures into " << out_dir << " in " << took.count()
      << " s\n";
  return 0;
}

// A recipe whose name differs from the bank's answer probably shows the
// wrong car, so say so (the sheet is still drawn for checking by eye).
void warn_name_mismatches(const std::vector<CarRecipe>& recipes,
                          const std::vector<std::string>& answers, std::ostream& err) {
  for (const CarRecipe& recipe : recipes) {
    // Pictures count from 1 and bank rows from 0. Picture 0 wraps to a huge row, fails the size
    // check and is treated as having no answer.
    const auto row = static_cast<std::size_t>(recipe.picture - 1);
    const std::string answer = row < answers.size() ? answers[row] : "";
    if (answer != recipe.car) {
      err << "warning: picture " << recipe.picture << " is drawn as \"" << recipe.car
          << "\" but bank row " << row << " answers \"" << answer << "\"\n";
    }
  }
}

int draw_sheet(const std::string& recipes_path, const std::string& bank_path,
               const std::string& out_png, std::ostream& out, std::ostream& err) {
  const std::vector<CarRecipe> recipes = load_recipes(recipes_path);
  const std::vector<std::string> answers = load_bank_answers(bank_path);
  // Mismatches only print warnings; the sheet is still written and the exit code stays 0.
  warn_name_mismatches(recipes, answers, err);
  write_contact_sheet(recipes, answers, flagged_pictures(rank_lookalikes(recipes), kLookalikeLimit),
                      out_png);
  out << "wrote a contact sheet of " << recipes.size() << " pictures to " << out_png << "\n";
  return 0;
}

int dispatch(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // args holds no program name: the command comes first, so render with its two paths makes three.
  if (args.size() == 3 && args[0] == "render") return render_all(args[1], args[2], out);
  if (args.size() == 4 && args[0] == "sheet")
    return draw_sheet(args[1], args[2], args[3], out, err);
  err << kUsage;
  return 2;
}

}  // namespace

int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  try {
    return dispatch(args, out, err);
  } catch (const std::exception& error) {
    err << "zarvella-art-cars: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace zarvella::art
