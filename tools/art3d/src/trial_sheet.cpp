/*
 * Draws one sheet that compares three ways of making the same cars: a column for each requested
 * picture, a row for each way. A tile is timed while it is made as a PNG in this process's
 * temporary folder, then read back, shrunk and painted onto the sheet with its caption. The sheet
 * itself is written last, after the folder has been removed.
 */
#include "trial_sheet.hpp"

#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "caption_font.hpp"
#include "png_file.hpp"
#include "renderer.hpp"
#include "zarvella/art/picture.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {

namespace {

constexpr double kTile = 2.0 / 3.0;  // tiles at two thirds of the picture's size
// Pixels on the sheet: the column of row names at the left, the strip of car titles at the top,
// and the caption strip under each tile.
constexpr int kLabel = 170;
constexpr int kHeader = 34;
constexpr int kCaption = 26;

struct Row {
  const char* name;
  // When set, the flat drawing is made and renderer is not read.
  bool drawn;
  RendererKind renderer;
};

template <typename F>
double timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

void write_trial_sheet(const std::filesystem::path& recipes, const std::vector<int>& pictures,
                       const std::filesystem::path& out_png) {
  const std::vector<art::CarRecipe> cars = art::load_recipes(recipes);
  const Row rows[] = {{"drawn today (cairo)", true, RendererKind::PovRay},
                      {"POV-Ray 3.7", false, RendererKind::PovRay},
                      {"OpenGL, llvmpipe", false, RendererKind::OpenGl}};
  const double tw = art::kPictureWidth * kTile;
  const double th = art::kPictureHeight * kTile;
  const int width = kLabel + static_cast<int>(tw * pictures.size());
  const int height = kHeader + static_cast<int>((th + kCaption) * 3);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.95);
  cairo_paint(cr);
  const art::CaptionFont font;
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("zarvella-trial-" + std::to_string(::getpid()));
  for (std::size_t col = 0; col < pictures.size(); ++col) {
    const art::CarRecipe* car = nullptr;
    // With duplicate numbers the last recipe wins. The pointer stays valid because cars does not
    // change after loading.
    for (const art::CarRecipe& c : cars)
      if (c.picture == pictures[col]) car = &c;
    if (!car) throw std::runtime_error("no recipe for picture " + std::to_string(pictures[col]));
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    font.select(cr, 17);
    cairo_move_to(cr, kLabel + col * tw + 8, 23);
    char title[96];
    std::snprintf(title, sizeof title, "%03d %s", car->picture, car->car.c_str());
    cairo_show_text(cr, title);
    for (int row = 0; row < 3; ++row) {
      const std::filesystem::path png = work / ("tile-" + std::to_string(row) + ".png");
      std::filesystem::create_directories(work);
      // The time covers writing the PNG too and, for the rendered rows, the outline mask and the
      // proportion checks. The check's result is dropped, so a car with a reported fault still
      // gets its tile.
      const double seconds = timed([&] {
        if (rows[row].drawn)
          art::write_car_picture(*car, png);
        else
          render_car_picture(*car, rows[row].renderer, work / "job", png);
      });
      cairo_surface_t* tile = cairo_image_surface_create_from_png(png.c_str());
      const double y = kHeader + row * (th + kCaption);
      cairo_save(cr);
      cairo_translate(cr, kLabel + col * tw, y);
      cairo_scale(cr, kTile, kTile);
      // Set after the scale, so the tile shrinks with it; the restore below brings the captions
      // back to full size.
      cairo_set_source_surface(cr, tile, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(tile);
      char caption[64];
      std::snprintf(caption, sizeof caption, "%.2f s on one thread", seconds);
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
      font.select(cr, 14);
      cairo_move_to(cr, kLabel + col * tw + 8, y + th + 18);
      cairo_show_text(cr, caption);
      if (col == 0) {
        font.select(cr, 16);
        cairo_move_to(cr, 10, y + th / 2);
        cairo_show_text(cr, rows[row].name);
      }
      std::cout << rows[row].name << "\tpicture " << car->picture << "\t" << seconds << " s\n";
    }
  }
  std::filesystem::remove_all(work);
  cairo_destroy(cr);
  art::write_png(sheet, out_png);
  cairo_surface_destroy(sheet);
}

}  // namespace zarvella::art3d
