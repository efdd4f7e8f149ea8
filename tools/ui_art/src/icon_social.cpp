#include "geometry.hpp"
#include "icons.hpp"

namespace zarvella::ui_art {

namespace {

// A text of the bold face centred on 0,0 by its ink.
void centredGlyphs(cairo_t* cr, const char* text, double size, double dx) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text, &ink);
  cairo_move_to(cr, dx - ink.x_bearing - ink.width / 2, -ink.y_bearing - ink.height / 2);
  cairo_text_path(cr, text);
  cairo_fill(cr);
}

}  // namespace

void paintLetterF(cairo_t* cr) {
  centredGlyphs(cr, "f", 118, 2);
}

void paintGPlus(cairo_t* cr) {
  centredGlyphs(cr, "g", 98, -16);
  cairo_rectangle(cr, 20, -22, 30, 10);
  cairo_rectangle(cr, 30, -32, 10, 30);
  cairo_fill(cr);
}

// A small songbird facing right, wing raised; each part is filled on its own so that overlaps
// never cancel out.
void paintBird(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 0, 10);
  cairo_rotate(cr, -0.3);
  cairo_scale(cr, 1, 0.68);
  cairo_arc(cr, -2, 0, 30, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_arc(cr, 20, -12, 15, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_move_to(cr, 31, -19);
  cairo_line_to(cr, 48, -14);
  cairo_line_to(cr, 32, -6);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, -4, 4);
  cairo_curve_to(cr, -14, -26, -34, -40, -50, -38);
  cairo_curve_to(cr, -42, -22, -36, -4, -18, 12);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, -22, 14);
  cairo_line_to(cr, -48, 10);
  cairo_line_to(cr, -40, 20);
  cairo_line_to(cr, -46, 30);
  cairo_line_to(cr, -18, 24);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace zarvella::ui_art
