/*
 * Draws every car as a captioned thumbnail on one large PNG, twelve to a row, with lookalikes
 * framed in red. write_contact_sheet sizes the sheet from the number of recipes, then calls
 * draw_cell for each in list order. A cell's picture is drawn afresh or read from a folder of
 * finished PNGs, as paint_sheet_picture decides. An unreadable file throws, and since the PNG is
 * written last, no sheet is saved then.
 */
#include "zarvella/art/contact_sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "caption_font.hpp"
#include "png_file.hpp"
#include "zarvella/art/picture.hpp"

namespace zarvella::art {

namespace {

constexpr int kColumns = 12;
constexpr double kThumbWidth = 240.0;
// The multiplication comes first and is in floating point, so the ratio isn't cut to a whole
// number: 720 by 450 pictures give a height of 150.
constexpr double kThumbHeight = kThumbWidth * kPictureHeight / kPictureWidth;
constexpr double kCaptionHeight = 30.0;
constexpr double kGap = 8.0;
constexpr double kTitleHeight = 56.0;

// These deleters let unique_ptr release the cairo objects even when a picture throws halfway
// through the sheet.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

std::string caption_for(int picture, const std::vector<std::string>& answers) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", picture);
  // A picture number of 0 wraps to a huge row and gets the placeholder, as does an empty answer.
  const auto row = static_cast<std::size_t>(picture - 1);
  const std::string answer =
      row < answers.size() && !answers[row].empty() ? answers[row] : "(no bank row)";
  return std::string(number) + "  " + answer;
}

// Removes whole UTF-8 letters, since half a letter would be invalid text for cairo. For "Citroë"
// it drops the trailing byte AB, goes on to the lead byte C3 and stops, leaving "Citro".
std::string without_last_letter(std::string text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0u) != 0x80u) break;  // stop after the first byte of a UTF-8 letter
  }
  return text;
}

double advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance;
}

// Shrinks long names down to a readable minimum, then cuts them with "...".
void show_fitted(cairo_t* cr, const CaptionFont& font, const std::string& text, double width) {
  double size = 13.0;
  font.select(cr, size);
  // Goes from 13 down to 9.5 in half steps, selecting the font anew each time because the measured
  // width depends on it.
  while (advance(cr, text) > width && size > 9.5) {
    size -= 0.5;
    font.select(cr, size);
  }
  std::string shown = text;
  std::string kept = text;
  while (advance(cr, shown) > width && kept.size() > 1) {
    // Cuts from kept, not shown, so the ellipsis is never cut or doubled; the size check above
    // ends the loop for very narrow widths.
    kept = without_last_letter(kept);
    shown = kept + "\u2026";
  }
  cairo_show_text(cr, shown.c_str());
}

void draw_cell(cairo_t* cr, const CaptionFont& font, const CarRecipe& recipe,
               const SheetPictures& pictures, const std::string& caption, double x, double y,
               bool flagged) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The inner save confines the scaling to the picture, so the frame, label and caption keep sheet
  // units.
  cairo_save(cr);
  cairo_scale(cr, kThumbWidth / kPictureWidth, kThumbHeight / kPictureHeight);
  paint_sheet_picture(cr, recipe, pictures);
  cairo_restore(cr);
  if (flagged) {
    cairo_set_source_rgb(cr, 0.93, 0.12, 0.12);
    cairo_set_line_width(cr, 5.0);
    // Inset by half the line width, so the 5 unit frame ends exactly at the thumbnail's edge.
    cairo_rectangle(cr, 2.5, 2.5, kThumbWidth - 5.0, kThumbHeight - 5.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 5.0, 5.0, 92.0, 22.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    font.select(cr, 13.0);
    cairo_move_to(cr, 10.0, 21.0);
    cairo_show_text(cr, "lookalike");
  }
  cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
  cairo_move_to(cr, 2.0, kThumbHeight + 19.0);
  show_fitted(cr, font, caption, kThumbWidth - 4.0);
  cairo_restore(cr);
}

}  // namespace

void paint_sheet_picture(cairo_t* cr, const CarRecipe& recipe, const SheetPictures& pictures) {
  if (pictures.folder.empty()) {
    draw_car_picture(cr, recipe);
    return;
  }
  char name[24];
  std::snprintf(name, sizeof name, "car-%03d.png", recipe.picture);
  const std::filesystem::path path = pictures.folder / name;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> picture(
      cairo_image_surface_create_from_png(path.c_str()));
  // On failure cairo returns a surface carrying an error status, not null, so the status has to be
  // asked.
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path.string() + ": not a picture that can be read");
  // The file is painted at its own pixel size under the caller's scale, so it fills the cell only
  // if it has the standard picture size.
  cairo_set_source_surface(cr, picture.get(), 0.0, 0.0);
  cairo_paint(cr);
}

void write_contact_sheet(const std::vector<CarRecipe>& recipes,
                         const std::vector<std::string>& answers, const std::vector<int>& flagged,
                         const std::filesystem::path& png_path, const SheetPictures& pictures) {
  const CaptionFont font;
  // Rounds up: 13 recipes give 24 / 12 = 2 rows, and none give 0, leaving just the title strip.
  const int rows = (static_cast<int>(recipes.size()) + kColumns - 1) / kColumns;
  const int width = static_cast<int>(kGap + kColumns * (kThumbWidth + kGap));
  const int height =
      static_cast<int>(kTitleHeight + rows * (kThumbHeight + kCaptionHeight + kGap) + kGap);
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0.12, 0.13, 0.15);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  font.select(cr.get(), 26.0);
  cairo_move_to(cr.get(), kGap, 38.0);
  std::string title = "Zarvella car pictures (" + std::to_string(recipes.size()) + ")";
  if (!flagged.empty()) title += ", " + std::to_string(flagged.size()) + " marked as lookalikes";
  cairo_show_text(cr.get(), title.c_str());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    // Recipe index 13 falls in column 1 of row 1, so x is 8 + 248 = 256 and, with 150 high
    // thumbnails, y is 56 + 188 = 244.
    const double x = kGap + static_cast<double>(i % kColumns) * (kThumbWidth + kGap);
    const double y =
        kTitleHeight + static_cast<double>(i / kColumns) * (kThumbHeight + kCaptionHeight + kGap);
    // The flagged list holds picture numbers, not positions in recipes.
    const bool marked =
        std::find(flagged.begin(), flagged.end(), recipes[i].picture) != flagged.end();
    draw_cell(cr.get(), font, recipes[i], pictures, caption_for(recipes[i].picture, answers), x,
              y, marked);
  }
  write_png(surface.get(), png_path);
}

}  // namespace zarvella::art
