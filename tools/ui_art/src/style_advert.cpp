/*
 * Draws a placeholder card: a shaded, hatched panel with a dashed border, a badge and a caption.
 * Colours come from the recipe, while the badge and its text scale with the card's shorter side.
 * The picture number is ignored, so the pictures of one art look alike.
 */
#include <algorithm>

#include "canvas.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// Centres the inked box, not the baseline: with x_bearing 2 and width 40, a cx of 100 puts the
// origin at 78 and the ink from 80 to 120.
void centredText(cairo_t* cr, const char* text, double cx, double cy, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text, &ink);
  cairo_move_to(cr, cx - ink.x_bearing - ink.width / 2, cy - ink.y_bearing - ink.height / 2);
  cairo_show_text(cr, text);
}

// The place an advert will fill, marked so that nobody takes it for part of the game: a hatched
// card behind a dashed border with an AD badge.
void drawAdvert(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  Box card = inset({0, 0, job.width, job.height}, 2);
  SavedState saved(cr);
  roundedRect(cr, card, 10);
  fillDown(cr, card, lighten(p.colour("face"), 0.08), darken(p.colour("face"), 0.1));
  roundedRect(cr, card, 10);
  cairo_clip(cr);
  cairo_set_line_width(cr, 10);
  // Starts a card height left of zero because each line leans right by that much; otherwise the
  // top left corner would stay bare.
  for (double x = -card.h; x < card.w + card.h; x += 28) {
    cairo_move_to(cr, x, card.y + card.h);
    cairo_line_to(cr, x + card.h, card.y);
  }
  setSource(cr, withAlpha(p.colour("border"), 0.08));
  cairo_stroke(cr);
  roundedRect(cr, inset(card, 4), 8);
  double dashes[] = {10, 6};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 2);
  setSource(cr, p.colour("border"));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  double size = std::min(card.w, card.h);
  double cx = centreX(card);
  double cy = centreY(card);
  roundedRect(cr, {cx - size * 0.22, cy - size * 0.22, size * 0.44, size * 0.3}, 10);
  setSource(cr, p.colour("mark"));
  cairo_fill(cr);
  setSource(cr, p.colour("face"));
  // The badge runs from 0.22 of size above cy to 0.08 below, so its middle is 0.07 above.
  centredText(cr, "AD", cx, cy - size * 0.07, size * 0.17, true);
  setSource(cr, p.colour("border"));
  centredText(cr, "ADVERT SPACE", cx, cy + size * 0.2, size * 0.075, true);
}

}  // namespace

Style advertStyle() {
  // Static because the returned Style holds only a span over these rows, which must outlive the
  // call.
  static constexpr FieldRule kFields[] = {
      {"face", FieldKind::Colour},
      {"border", FieldKind::Colour},
      {"mark", FieldKind::Colour},
  };
  return {"advert", kFields, drawAdvert};
}

}  // namespace zarvella::ui_art
