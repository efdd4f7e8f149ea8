/*
 * Produces the PNG files for the arts that the layouts use. renderAll reads the layouts, collects
 * their arts, loads the recipe and checks that it covers them before it makes the output folder.
 * Renderer then goes through each art's pictures, copying a replacement file where one exists and
 * drawing the rest. The first Failure stops the run, and files written before it stay. summaryLine
 * puts the counts into words.
 */
#include "render.hpp"

#include <chrono>
#include <cstdio>

#include "picture.hpp"

namespace zarvella::ui_art {

namespace {

namespace fs = std::filesystem;

// A publisher's own picture must fit its element exactly, as a drawn one does.
std::optional<Failure> checkReplacement(const fs::path& path, const ScreenArt& art) {
  Surface image(cairo_image_surface_create_from_png(path.string().c_str()));
  // cairo returns a surface with an error status, not null, when the file cannot be read, so the
  // status is checked before the size.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    return Failure{path.string() + ": not a readable PNG picture"};
  }
  int width = cairo_image_surface_get_width(image.get());
  int height = cairo_image_surface_get_height(image.get());
  if (width != art.pixelWidth() || height != art.pixelHeight()) {
    return Failure{path.string() + ": is " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels, but art '" + art.name + "' (" + art.place + ") needs " +
                   std::to_string(art.pixelWidth()) + "x" + std::to_string(art.pixelHeight())};
  }
  return std::nullopt;
}

// Keeps the two folders and the running counts from one art to the next.
class Renderer {
 public:
  Renderer(const fs::path& replacements, const fs::path& output)
      : replacements_(replacements), output_(output) {}

  // Writes pictures numbered from 1. An art is counted only after its last picture, even if
  // replacements supplied them all.
  std::optional<Failure> render(const ScreenArt& art, const ArtRecipe& recipe) {
    for (int picture = 1; picture <= art.pictures; ++picture) {
      std::string fileName = pictureFileName(art.name, picture);
      fs::path target = output_ / fileName;
      fs::path replacement = replacements_ / fileName;
      if (fs::exists(replacement)) {
        // Checked before the copy, so a wrong file does not overwrite the target.
        if (auto failure = checkReplacement(replacement, art)) return failure;
        std::error_code error;
        fs::copy_file(replacement, target, fs::copy_options::overwrite_existing, error);
        if (error) return Failure{target.string() + ": cannot be written: " + error.message()};
        ++report.replaced;
        continue;
      }
      Surface surface = drawPicture(art, recipe, picture);
      if (cairo_surface_write_to_png(surface.get(), target.string().c_str()) !=
          CAIRO_STATUS_SUCCESS) {
        return Failure{target.string() + ": cannot be written"};
      }
      ++report.drawn;
    }
    ++report.arts;
    return std::nullopt;
  }

  RenderReport report;

 private:
  fs::path replacements_;
  fs::path output_;
};

}  // namespace

std::optional<Failure> checkRecipeCovers(const std::vector<ScreenArt>& arts, const Recipe& recipe) {
  for (const ScreenArt& art : arts) {
    if (!recipe.find(art.name)) {
      return Failure{std::string(kRecipeFileName) + ": arts: no entry for '" + art.name +
                     "', which " + art.place + " shows"};
    }
  }
  return std::nullopt;
}

Expected<RenderReport> renderAll(const fs::path& layoutFolder, const fs::path& recipeFolder,
                                 const fs::path& outputFolder) {
  // Started before any reading, so the seconds cover the layouts and recipe too.
  auto start = std::chrono::steady_clock::now();
  auto layouts = readLayoutFolder(layoutFolder);
  if (!layouts) return Failure{layouts.error()};
  auto arts = collectArts(*layouts);
  if (!arts) return Failure{arts.error()};
  auto recipe = loadRecipe(recipeFolder);
  if (!recipe) return Failure{recipe.error()};
  if (auto failure = checkRecipeCovers(*arts, *recipe)) return *failure;
  std::error_code error;
  // A folder that is already there is no error, and its files are left in place unless
  // overwritten.
  fs::create_directories(outputFolder, error);
  if (error) return Failure{outputFolder.string() + ": cannot be made: " + error.message()};
  Renderer renderer(recipeFolder / kReplacementFolder, outputFolder);
  for (const ScreenArt& art : *arts) {
    // find cannot give null here, as checkRecipeCovers has looked up the same names.
    if (auto failure = renderer.render(art, *recipe->find(art.name))) return *failure;
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  renderer.report.seconds = spent.count();
  return renderer.report;
}

// Gives, for example, "drew 12 pictures of 3 arts (2 more taken from the assets folder) into out
// in 0.41 s"; the bracket is left out at zero.
std::string summaryLine(const RenderReport& report, const fs::path& outputFolder) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", report.seconds);
  std::string line = "drew " + std::to_string(report.drawn) + " pictures of " +
                     std::to_string(report.arts) + " arts";
  if (report.replaced > 0) {
    line += " (" + std::to_string(report.replaced) + " more taken from the assets folder)";
  }
  return line + " into " + outputFolder.string() + " in " + seconds + " s";
}

}  // namespace zarvella::ui_art
