/*
 * Paints a pair of music notes with one of two marks beside them: sound waves when on is above
 * 0.5, a pause badge otherwise. The lit notes take the source the caller has set on cr, so
 * paintNote picks that up before any helper changes it; the muted notes use a fixed grey.
 */
#include "canvas.hpp"
#include "geometry.hpp"
#include "icons.hpp"

namespace zarvella::ui_art {

namespace {

// Adds a tilted oval to the path without filling it. The transform is undone at the end, while the
// oval stays in the path as shaped.
void noteHead(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 1, 0.72);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
  cairo_restore(cr);
}

// Two notes under one beam.
void notesPath(cairo_t* cr) {
  noteHead(cr, -24, 28);
  noteHead(cr, 20, 20);
  cairo_rectangle(cr, -16, -30, 8, 58);
  cairo_rectangle(cr, 28, -38, 8, 58);
  cairo_move_to(cr, -16, -30);
  cairo_line_to(cr, 36, -40);
  cairo_line_to(cr, 36, -26);
  cairo_line_to(cr, -16, -16);
  cairo_close_path(cr);
  // Heads, stems and beam overlap and all run the same way round, so this rule fills them as one
  // shape; the even-odd rule would leave holes where two parts cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void soundWaves(cairo_t* cr, Colour colour) {
  setSource(cr, colour);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double r : {12.0, 24.0}) {
    // Keeps the second arc from being joined to the end of the first by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 38, 4, r, -0.7, 0.7);
  }
  cairo_stroke(cr);
}

// The muted look: two pause bars on a dark disc at the foot of the notes.
void pauseBadge(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 32, 30, 17, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 0.1, 0.13, 0.2, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The bars are filled with the white set for the ring above.
  roundedRect(cr, {24, 21, 6, 18}, 2);
  roundedRect(cr, {34, 21, 6, 18}, 2);
  cairo_fill(cr);
}

}  // namespace

void paintNote(cairo_t* cr, double on) {
  cairo_pattern_t* given = cairo_get_source(cr);
  // cairo_get_source only lends its pattern, so a reference is taken for Pattern to own.
  cairo_pattern_reference(given);
  Pattern colour(given);
  cairo_save(cr);
  // Moves the notes left to make room for the mark on the right. The mark is drawn after the
  // restore, so it is not moved.
  cairo_translate(cr, on > 0.5 ? -8 : -6, 0);
  notesPath(cr);
  if (on > 0.5) {
    cairo_set_source(cr, colour.get());
  } else {
    cairo_set_source_rgba(cr, 0.72, 0.76, 0.84, 1);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  if (on > 0.5) {
    soundWaves(cr, {1, 0.84, 0.3, 1});
  } else {
    pauseBadge(cr);
  }
}

}  // namespace zarvella::ui_art
