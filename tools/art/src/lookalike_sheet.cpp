/*
 * Paints one tall PNG that lists pairs of cars, one row per pair, so a person can judge how alike
 * they look. A row holds the likeness number, the two pictures shrunk to thumbnails, and both
 * outlines laid over each other. Picture numbers count from 1 and are turned into positions in the
 * recipe, answer and outline lists, so those lists must be in picture order. The sheet size
 * follows from the number of pairs, and the finished surface goes to write_png.
 */
#include <cstdio>
#include <memory>

#include "caption_font.hpp"
#include "png_file.hpp"
#include "zarvella/art/contact_sheet.hpp"
#include "zarvella/art/picture.hpp"

namespace zarvella::art {

namespace {

constexpr double kThumbWidth = 320.0;
// Follows from the width so that thumbnails keep the proportions of the full picture.
constexpr double kThumbHeight = kThumbWidth * kPictureHeight / kPictureWidth;
constexpr double kCell = 2.0;  // one outline cell on the sheet
constexpr double kGap = 12.0;
constexpr double kTitle = 60.0;
constexpr double kCaption = 28.0;
// Distance from the top of one row to the top of the next: thumbnail, caption line and gap.
constexpr double kRow = kThumbHeight + kCaption + kGap;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

const CarRecipe& by_picture(const std::vector<CarRecipe>& recipes, int picture) {
  // Picture 1 is at index 0. A number outside the list makes at() throw std::out_of_range instead
  // of reading past the end.
  return recipes.at(static_cast<std::size_t>(picture - 1));
}

// Picture 7 becomes "007 " followed by its answer. When the answers list is too short for the
// picture, only the number is shown.
std::string name_of(const std::vector<std::string>& answers, int picture) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", picture);
  const auto row = static_cast<std::size_t>(picture - 1);
  return std::string(number) + " " + (row < answers.size() ? answers[row] : "");
}

void draw_thumb(cairo_t* cr, const CarRecipe& recipe, const SheetPictures& pictures, double x,
                double y) {
  cairo_save(cr);
  // The move comes before the scaling, so x and y stay in sheet pixels. The save and restore
  // around it keep the shrunken scale from reaching the captions drawn later.
  cairo_translate(cr, x, y);
  cairo_scale(cr, kThumbWidth / kPictureWidth, kThumbHeight / kPictureHeight);
  paint_sheet_picture(cr, recipe, pictures);
  cairo_restore(cr);
}

// The first outline in red, the second in blue; where they overlap shows purple.
void draw_overlay(cairo_t* cr, const Silhouette& a, const Silhouette& b, double x, double y) {
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_rectangle(cr, x, y, Silhouette::kWidth * kCell, Silhouette::kHeight * kCell);
  cairo_fill(cr);
  for (int gy = 0; gy < Silhouette::kHeight; ++gy) {
    for (int gx = 0; gx < Silhouette::kWidth; ++gx) {
      const bool in_a = a.at(gx, gy);
      const bool in_b = b.at(gx, gy);
      // Cells in neither outline keep the pale background painted above.
      if (!in_a && !in_b) continue;
      if (in_a && in_b) {
        cairo_set_source_rgb(cr, 0.45, 0.2, 0.55);
      } else if (in_a) {
        cairo_set_source_rgb(cr, 0.9, 0.25, 0.2);
      } else {
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
      }
      // Each cell becomes a 2 by 2 pixel square, so cell (10, 5) starts 20 pixels right of x and
      // 10 below y.
      cairo_rectangle(cr, x + gx * kCell, y + gy * kCell, kCell, kCell);
      cairo_fill(cr);
    }
  }
}

}  // namespace

void write_lookalike_sheet(const std::vector<CarRecipe>& recipes,
                           const std::vector<std::string>& answers,
                           const std::vector<LookalikePair>& pairs, double limit,
                           const std::filesystem::path& png_path, const SheetPictures& pictures) {
  const CaptionFont font;
  const double overlay = Silhouette::kWidth * kCell;
  // Four gaps, two thumbnails, the overlay, and 90 for the likeness column, of which x0 below uses
  // 80.
  const int width = static_cast<int>(kGap * 4 + kThumbWidth * 2 + overlay + 90);
  // With no pairs this is 60 + 12 = 72 pixels, a sheet with just the title.
  const int height = static_cast<int>(kTitle + kRow * static_cast<double>(pairs.size()) + kGap);
  // RGB24 is the one format write_png accepts. The smart pointers free the surface and context
  // even when a lookup or the writing throws.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  std::unique_ptr<cairo_t, ContextDeleter> owner(cairo_create(surface.get()));
  cairo_t* cr = owner.get();
  cairo_set_source_rgb(cr, 0.12, 0.13, 0.15);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  font.select(cr, 24.0);
  cairo_move_to(cr, kGap, 40.0);
  char limit_text[16];
  std::snprintf(limit_text, sizeof limit_text, "%.2f", limit);
  const std::string title =
      "The " + std::to_string(pairs.size()) +
      " most alike pairs of car outlines (overlap over union; the check fails at " + limit_text +
      ")";
  cairo_show_text(cr, title.c_str());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const LookalikePair& pair = pairs[i];
    const double y = kTitle + kRow * static_cast<double>(i);
    const CarRecipe& a = by_picture(recipes, pair.first);
    const CarRecipe& b = by_picture(recipes, pair.second);
    char measure[16];
    std::snprintf(measure, sizeof measure, "%.3f", pair.likeness);
    cairo_set_source_rgb(cr, 1, 1, 1);
    font.select(cr, 22.0);
    // Cairo places text by its baseline, so the extra 8 pixels bring the number down to about the
    // middle of the thumbnail.
    cairo_move_to(cr, kGap, y + kThumbHeight / 2 + 8);
    cairo_show_text(cr, measure);
    const double x0 = kGap + 80;
    draw_thumb(cr, a, pictures, x0, y);
    draw_thumb(cr, b, pictures, x0 + kThumbWidth + kGap, y);
    // Without a picture folder the outline is worked out from the recipe, otherwise the stored one
    // is taken. It returns a Silhouette by value, which lives until the draw_overlay call ends.
    const auto outline = [&](int picture) {
      return pictures.folder.empty() ? Silhouette(by_picture(recipes, picture))
                                     : pictures.outlines.at(static_cast<std::size_t>(picture - 1));
    };
    // The overlay stands one gap right of the second thumbnail and is centred on the thumbnail's
    // height.
    draw_overlay(cr, outline(pair.first), outline(pair.second), x0 + 2 * (kThumbWidth + kGap),
                 y + (kThumbHeight - Silhouette::kHeight * kCell) / 2);
    cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
    font.select(cr, 14.0);
    cairo_move_to(cr, x0 + 2, y + kThumbHeight + 19);
    cairo_show_text(cr, name_of(answers, pair.first).c_str());
    cairo_move_to(cr, x0 + kThumbWidth + kGap + 2, y + kThumbHeight + 19);
    cairo_show_text(cr, name_of(answers, pair.second).c_str());
    cairo_move_to(cr, x0 + 2 * (kThumbWidth + kGap) + 2, y + kThumbHeight + 19);
    cairo_show_text(cr, "red: first, blue: second, purple: both");
  }
  write_png(surface.get(), png_path);
}

}  // namespace zarvella::art
