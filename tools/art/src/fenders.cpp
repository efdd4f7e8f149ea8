/*
 * Draws free-standing fenders with the running board and side-mounted spare that go with them.
 * draw_separate_fenders is the entry point and paints back to front: board, spare, then both
 * fenders, which cover the ends of the board. One outline from fender_path serves both axles, with
 * the rear one mirrored.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "car_parts.hpp"
#include "colour.hpp"
#include "wheel_art.hpp"

namespace zarvella::art {

namespace {

// A mudguard drawn round an axle at x = 0, sweeping forward (+x); the rear
// one is the same shape mirrored.
void fender_path(cairo_t* cr, double r, double outer, double inner, double board)
{
    const double pi = std::numbers::pi;
    const double tip_y = r - outer * 0.2;
    cairo_move_to(cr, -outer * 1.45, board);
    cairo_curve_to(cr, -outer * 1.05, board + 0.02, -outer * 0.98, r + outer * 0.95, -outer * 0.1, r + outer);
    cairo_curve_to(cr, outer * 0.75, r + outer * 1.02, outer * 1.22, r + outer * 0.45, outer * 1.3, tip_y);
    // The inner arc runs over the wheel from the height of the front tip to board + 0.03 at the
    // back. With r 0.35, outer 0.443, inner 0.3705 and board 0.25, it goes from about -0.24 to
    // 3.33 rad. The clamps keep asin's argument in its domain.
    const double start = std::asin(std::clamp((tip_y - r) / inner, -1.0, 1.0));
    const double end = pi - std::asin(std::clamp((board + 0.03 - r) / inner, -1.0, 1.0));
    cairo_line_to(cr, inner * std::cos(start), r + inner * std::sin(start));
    cairo_arc(cr, 0.0, r, inner, start, end);
    cairo_line_to(cr, -outer * 1.45, board + 0.03);
    cairo_close_path(cr);
}

void draw_fender(const CarContext& c, double axle, double direction)
{
    cairo_t* cr = c.cr;
    const double r = c.g.wheelRadius;
    const double rd = c.recipe.body.roundness;
    const double outer = r * (1.08 + 0.2 * rd) + 0.03;
    const double inner = r * 1.03 + 0.01;
    cairo_save(cr);
    cairo_translate(cr, axle, 0.0);
    cairo_scale(cr, direction, 1.0);
    cairo_new_path(cr);
    fender_path(cr, r, outer, inner, c.g.sill);
    // Undoing the mirroring keeps the path in place but lets paint and outline use normal car
    // coordinates.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fill_with_paint(c, c.palette.fender);
    // Dropping the clip before the stroke lets the outline show its full width, not just the inner
    // half.
    cairo_restore(cr);
    set_colour(cr, darker(c.palette.fender, 0.7), 0.9);
    cairo_set_line_width(cr, 1.6 * c.pixel);
    cairo_stroke(cr);
}

void draw_running_board(const CarContext& c, double from, double to)
{
    cairo_t* cr = c.cr;
    const double y = c.g.sill;
    cairo_rectangle(cr, from, y - 0.03, to - from, 0.05);
    set_colour(cr, rgb(0x1b1c1f));
    cairo_fill(cr);
    set_colour(cr, rgb(0x6a6e74), 0.8);
    cairo_set_line_width(cr, 1.2 * c.pixel);
    cairo_move_to(cr, from, y + 0.02);
    cairo_line_to(cr, to, y + 0.02);
    cairo_stroke(cr);
}

void draw_side_spare(const CarContext& c)
{
    const double r = c.g.wheelRadius;
    const double x = c.g.frontAxle - r * 1.8;
    const double y = c.g.sill + r * 0.95;
    draw_wheel(c.cr, x, y, r * 0.85, c.recipe.wheels, c.pixel);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, x, y, r * 0.85 * c.recipe.wheels.rimSize * 1.1, 0.0, 2 * std::numbers::pi);
    cairo_save(c.cr);
    cairo_clip_preserve(c.cr);
    fill_with_paint(c, c.palette.fender);
    cairo_restore(c.cr);
    set_colour(c.cr, c.palette.chrome);
    cairo_set_line_width(c.cr, 0.02);
    cairo_stroke(c.cr);
}

}  // namespace

void draw_separate_fenders(const CarContext& c)
{
    const double r = c.g.wheelRadius;
    // Must match the formula in draw_fender. The board starts 1.4 * outer from each axle while a
    // fender's tail reaches 1.45 * outer, so the ends overlap slightly and no gap shows.
    const double outer = r * (1.08 + 0.2 * c.recipe.body.roundness) + 0.03;
    if (c.recipe.details.runningBoards) {
        draw_running_board(c, c.g.rearAxle + outer * 1.4, c.g.frontAxle - outer * 1.4);
    }
    if (c.recipe.details.spareWheel == SpareWheel::Side) draw_side_spare(c);
    draw_fender(c, c.g.frontAxle, 1.0);
    draw_fender(c, c.g.rearAxle, -1.0);
}

}  // namespace zarvella::art
