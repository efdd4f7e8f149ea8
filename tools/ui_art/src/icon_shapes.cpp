/*
 * Draws the simple one-colour icons around 0,0, each chosen by its name in paintSimpleIcon. None
 * of them sets a colour: they fill and stroke with the source already on cr. Line icons build a
 * path and end in strokeRound, while solid ones are filled, some with a stroke on top to round
 * their corners.
 */
#include <cmath>

#include "geometry.hpp"
#include "icons.hpp"

namespace zarvella::ui_art {

namespace {

// Uses up the current path, so a shape that also needs a fill must call cairo_fill_preserve first.
void strokeRound(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void arrowRight(cairo_t* cr) {
  cairo_move_to(cr, -32, 0);
  // The shaft stops 2 units short of the tip at 30, so its round end stays inside the arrowhead.
  cairo_line_to(cr, 28, 0);
  cairo_move_to(cr, 4, -26);
  cairo_line_to(cr, 30, 0);
  cairo_line_to(cr, 4, 26);
  strokeRound(cr, 15);
}

void play(cairo_t* cr) {
  cairo_move_to(cr, -20, -30);
  cairo_line_to(cr, 32, 0);
  cairo_line_to(cr, -20, 30);
  cairo_close_path(cr);
  // The 12 wide stroke over the filled triangle rounds its corners and makes it 6 units larger on
  // each side.
  cairo_fill_preserve(cr);
  strokeRound(cr, 12);
}

void heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 38);
  cairo_curve_to(cr, -14, 26, -46, 6, -46, -14);
  cairo_curve_to(cr, -46, -36, -18, -44, 0, -22);
  cairo_curve_to(cr, 18, -44, 46, -36, 46, -14);
  cairo_curve_to(cr, 46, 6, 14, 26, 0, 38);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void star(cairo_t* cr) {
  // The centre sits at y 4 because a five-pointed star reaches less far down than up: from -40 to
  // about 39.6, which is even around 0.
  starPath(cr, 0, 4, 44, 19, 5);
  cairo_fill_preserve(cr);
  strokeRound(cr, 6);
}

// A circle of arrow running clockwise, its head at the top left.
void restart(cairo_t* cr) {
  double start = -kPi / 2 + 0.45;
  // The arc leaves a gap of 0.95 radians, about 54 degrees, near the top, and the arrowhead
  // reaches into it.
  double end = start + 2 * kPi - 0.95;
  cairo_arc(cr, 0, 0, 30, start, end);
  strokeRound(cr, 12);
  double tipX = 30 * std::cos(end);
  double tipY = 30 * std::sin(end);
  double tx = -std::sin(end);  // the way the arc runs at its end
  double ty = std::cos(end);
  // tx,ty is one unit long, and ty,-tx is at right angles to it. The tip lies 20 units ahead of
  // the arc's end, and the two back corners 15 to either side and 2 behind, so the head overlaps
  // the line.
  cairo_move_to(cr, tipX + tx * 20, tipY + ty * 20);
  cairo_line_to(cr, tipX + ty * 15 - tx * 2, tipY - tx * 15 - ty * 2);
  cairo_line_to(cr, tipX - ty * 15 - tx * 2, tipY + tx * 15 - ty * 2);
  cairo_close_path(cr);
  cairo_fill_preserve(cr);
  strokeRound(cr, 4);
}

void grid(cairo_t* cr) {
  // Tiles of 34 starting at -38 and 4 cover -38 to -4 and 4 to 38, leaving a gap of 8 centred on
  // 0.
  for (double x : {-38.0, 4.0}) {
    for (double y : {-38.0, 4.0}) roundedRect(cr, {x, y, 34, 34}, 9);
  }
  cairo_fill(cr);
}

void tick(cairo_t* cr) {
  cairo_move_to(cr, -32, 2);
  cairo_line_to(cr, -10, 25);
  cairo_line_to(cr, 33, -24);
  strokeRound(cr, 16);
}

void cross(cairo_t* cr) {
  cairo_move_to(cr, -26, -26);
  cairo_line_to(cr, 26, 26);
  cairo_move_to(cr, 26, -26);
  cairo_line_to(cr, -26, 26);
  strokeRound(cr, 16);
}

void clock(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 36, 0, 2 * kPi);
  // Stroking the rim clears the path, so the hands can have a thinner line of their own.
  strokeRound(cr, 10);
  cairo_move_to(cr, 0, -22);
  cairo_line_to(cr, 0, 0);
  cairo_line_to(cr, 16, 10);
  strokeRound(cr, 9);
}

void power(cairo_t* cr) {
  // The ring starts 0.65 radians right of the top and ends 0.65 left of it; the upright bar stands
  // in that opening.
  cairo_arc(cr, 0, 4, 32, -kPi / 2 + 0.65, -kPi / 2 - 0.65 + 2 * kPi);
  strokeRound(cr, 11);
  cairo_move_to(cr, 0, -40);
  cairo_line_to(cr, 0, -4);
  strokeRound(cr, 11);
}

}  // namespace

void paintSimpleIcon(cairo_t* cr, std::string_view icon) {
  // The names differ, so at most one icon is drawn. An unknown name draws nothing and gives no
  // error.
  if (icon == "arrow_right") arrowRight(cr);
  if (icon == "play") play(cr);
  if (icon == "heart") heart(cr);
  if (icon == "star") star(cr);
  if (icon == "restart") restart(cr);
  if (icon == "grid") grid(cr);
  if (icon == "tick") tick(cr);
  if (icon == "cross") cross(cr);
  if (icon == "clock") clock(cr);
  if (icon == "power") power(cr);
}

}  // namespace zarvella::ui_art
