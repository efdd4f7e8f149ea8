/*
 * Turns the command line into one of three jobs and an exit code. dispatch picks the job by the
 * command's name and the count of arguments, and hands the list on whole, so args[0] is the
 * command and the paths sit at fixed places after it. The render job fills its options from the
 * flags, runs the set and then works from the returned report: faults and look-alikes become
 * messages and an exit code, the outlines go into the sheets. Errors travel as exceptions up to
 * run_cli, which prints them in one line.
 */
#include "cli.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "camera.hpp"
#include "car_model.hpp"
#include "povray_scene.hpp"
#include "render_set.hpp"
#include "trial_sheet.hpp"
#include "zarvella/art/bank_answers.hpp"
#include "zarvella/art/contact_sheet.hpp"
#include "zarvella/art/lookalike.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zarvella-cars3d render RECIPES OUTDIR [--renderer povray|opengl] [--jobs N]\n"
    "                  [--cache DIR] [--only 1,24,138]\n"
    "                  [--bank BANK.tsv] [--sheet OUT.png] [--lookalikes OUT.png]\n"
    "      renders OUTDIR/car-NNN.png from each recipe as a 3D body (jobs: all cores) and\n"
    "      checks them: each car's proportions against its recipe and, after a whole set, no two\n"
    "      different cars' outlines alike at 0.95 or more (exit 1 when a check fails); with a\n"
    "      whole set, draws the contact sheet and the ten most alike pairs (captions from BANK)\n"
    "  zarvella-cars3d scene RECIPES PICTURE OUT.pov\n"
    "      the POV-Ray scene of one car, to look into\n"
    "  zarvella-cars3d trial RECIPES OUT.png [--only 1,24,138]\n"
    "      the renderers side by side on these cars, with their times\n";

// "1,24,138" gives three numbers and an empty text gives an empty list, which render takes as the
// whole set. An empty item, as in "1,,3", makes stoi throw, and run_cli reports it.
std::vector<int> picture_list(const std::string& text) {
  std::vector<int> pictures;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) pictures.push_back(std::stoi(item));
  return pictures;
}

int render(std::span<const std::string> args, std::ostream& out) {
  RenderSetOptions options;
  std::string bank, sheet, lookalikes;
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
  options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Flags start after the command and the two paths and come in pairs. dispatch lets only an odd
  // count through, so no flag is left without its value.
  for (std::size_t i = 3; i + 1 < args.size(); i += 2) {
    const std::string& flag = args[i];
    const std::string& value = args[i + 1];
    // The value is tested along with the flag, so an unknown renderer name falls through to the
    // last branch and throws.
    if (flag == "--renderer" && (value == "povray" || value == "opengl"))
      options.renderer = value == "povray" ? RendererKind::PovRay : RendererKind::OpenGl;
    else if (flag == "--jobs")
      options.jobs = std::stoi(value);
    else if (flag == "--cache")
      options.cache = value;
    else if (flag == "--only")
      options.only = picture_list(value);
    else if (flag == "--bank")
      bank = value;
    else if (flag == "--sheet")
      sheet = value;
    else if (flag == "--lookalikes")
      lookalikes = value;
    else
      throw std::invalid_argument("unknown option " + flag + " " + value);
  }
  // Mesa's software rasteriser would start threads of its own in each job's context (the
  // outlines are drawn with it whatever the renderer).
  if (options.jobs > 1) setenv("LP_NUM_THREADS", "1", 0);
  // The variable above is set before this call so that contexts made during it can see it; the 0
  // there keeps a value the user has already set.
  const RenderSetReport r = render_set(args[1], args[2], options);
  out << "rendered " << r.rendered << " car pictures, " << r.fromCache << " from the cache, into "
      << args[2] << " in " << r.seconds << " s\n";
  // A failed check only marks the status, so the remaining faults are still listed and the sheets
  // still drawn.
  int status = 0;
  for (const auto& [picture, fault] : r.proportionFaults) {
    out << "picture " << picture << ": " << fault << "\n";
    status = 1;
  }
  const std::vector<art::CarRecipe> cars = art::load_recipes(args[1]);
  // Stopping at the first pair under the limit, like taking the first ten further down, relies on
  // the report listing the highest likeness first.
  for (const art::LookalikePair& pair : r.lookalikes) {
    if (pair.likeness < art::kLookalikeLimit) break;
    char measure[16];
    std::snprintf(measure, sizeof measure, "%.3f", pair.likeness);
    out << "pictures " << pair.first << " and " << pair.second
        << " are different cars with nearly the same outline (" << measure << ")\n";
    status = 1;
  }
  if (options.only.empty() && (!sheet.empty() || !lookalikes.empty())) {
    const std::vector<std::string> answers =
        bank.empty() ? std::vector<std::string>{} : art::load_bank_answers(bank);
    const art::SheetPictures pictures{args[2], r.outlines};
    if (!sheet.empty()) {
      art::write_contact_sheet(cars, answers,
                               art::flagged_pictures(r.lookalikes, art::kLookalikeLimit), sheet,
                               pictures);
    }
    if (!lookalikes.empty()) {
      // The min keeps the range inside the list when there are fewer than ten pairs.
      const std::vector<art::LookalikePair> ten(
          r.lookalikes.begin(), r.lookalikes.begin() + std::min<std::size_t>(10, r.lookalikes.size()));
      art::write_lookalike_sheet(cars, answers, ten, art::kLookalikeLimit, lookalikes, pictures);
    }
  }
  return status;
}

// Builds the model and camera with build_car_model and frame_car for the first recipe with the
// wanted number. A number that no recipe has ends in the throw below, and so in exit code 1.
int write_scene(std::span<const std::string> args, std::ostream& out) {
  const int picture = std::stoi(args[2]);
  for (const art::CarRecipe& car : art::load_recipes(args[1])) {
    if (car.picture != picture) continue;
    std::ofstream(args[3]) << povray_scene(build_car_model(car), frame_car(car), LightRig{});
    out << "wrote the scene of picture " << picture << " to " << args[3] << "\n";
    return 0;
  }
  throw std::invalid_argument("no recipe for picture " + args[2]);
}

// The count of a render call is odd: the command, two paths and pairs of flags, so "render RECIPES
// OUTDIR --jobs 4" has five. A call that fits no form prints the usage and returns 2, apart from
// the 1 of a failed run.
int dispatch(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() >= 3 && args.size() % 2 == 1 && args[0] == "render") return render(args, out);
  if (args.size() == 4 && args[0] == "scene") return write_scene(args, out);
  if ((args.size() == 3 || args.size() == 5) && args[0] == "trial") {
    // Each renderer is timed on one thread, as the full set runs one car per core.
    setenv("LP_NUM_THREADS", "1", 1);
    const std::vector<int> pictures =
        args.size() == 5 && args[3] == "--only" ? picture_list(args[4]) : std::vector{1, 24, 138};
    write_trial_sheet(args[1], pictures, args[2]);
    return 0;
  }
  err << kUsage;
  return 2;
}

}  // namespace

int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  try {
    return dispatch(args, out, err);
  } catch (const std::exception& error) {
    err << "zarvella-cars3d: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace zarvella::art3d
