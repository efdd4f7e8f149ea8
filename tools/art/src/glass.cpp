/*
 * Draws the windows of a closed car, or the cockpit and windscreen of an open one. For a closed
 * car the drawing area is clipped to the body and then to a window region, and glass, headrests,
 * reflections, pillars and frame are layered inside it from back to front. Many shapes overshoot
 * on purpose and rely on those clips to trim them. An open car has no such clip, so its parts are
 * drawn at their final size.
 */
#include <algorithm>
#include <cmath>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

void glass_region_path(const CarContext& c, const WindowLayout& layout)
{
    const CarGeometry& g = c.g;
    // The region reaches half a metre above the roof, so the body clip and not this polygon
    // decides the upper edge of the glass.
    const double top = g.height + 0.5;
    // The rear edge of the glass follows the rear slope, but a nearly flat
    // engine cover (mid-engined cars) would lay it down, so cap its lean.
    const double rise = top - g.beltRear;
    // Usually negative, because the rear line moves forward as it rises. If it goes from x 0.5 at
    // the belt to 1.3 at the top over a rise of 1.0, the lean is -0.8 and the top rear corner
    // lands 0.8 ahead of layout.rear. A lean beyond 1.2 times the rise is cut back.
    const double pillar_lean =
        std::clamp(std::max(g.rear_line_x(g.beltRear), 0.04) - g.rear_line_x(top), -1.2 * rise, 1.2 * rise);
    const Point region[] = {{layout.rear, g.beltRear},
                            {layout.rear - pillar_lean, top},
                            {g.windscreen_x(top) + 0.12, top},
                            {layout.front + 0.12, g.beltFront}};
    polygon_path(c.cr, region);
}

void fill_glass(const CarContext& c)
{
    const CarGeometry& g = c.g;
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, g.height, 0.0, g.beltFront);
    add_stop(p, 0.0, c.palette.glassTop);
    add_stop(p, 0.55, mix(c.palette.glassTop, c.palette.glassBottom, 0.7));
    add_stop(p, 1.0, c.palette.glassBottom);
    cairo_set_source(c.cr, p);
    // Paint covers everything inside the current clip, so the window region must already be
    // clipped or the glass would flood the body.
    cairo_paint(c.cr);
    cairo_pattern_destroy(p);
}

void draw_headrests(const CarContext& c, const WindowLayout& layout)
{
    cairo_t* cr = c.cr;
    const double belt = c.g.beltFront;
    const double seat_gap = c.recipe.body.doors >= 4 ? 0.85 : 0.0;
    set_colour(cr, rgb(0x0b0e11), 0.55);
    // Works backwards from the front seat. With four doors, a front of 2.6 and a rear of 0.7, it
    // draws at 1.75 and 0.9 and stops before 0.05.
    for (double x = layout.front - 0.85; x > layout.rear + 0.15; x -= seat_gap) {
        cairo_new_path(cr);
        cairo_arc(cr, x, belt + 0.2, 0.09, 0.0, 6.3);
        cairo_rectangle(cr, x - 0.09, belt, 0.18, 0.2);
        // Head and support are filled as one path, so the translucent colour does not double where
        // they overlap.
        cairo_fill(cr);
        // With fewer than four doors the gap is zero and x would never change, so the loop must
        // end after one seat.
        if (seat_gap == 0.0) break;
    }
}

void draw_reflections(const CarContext& c, const WindowLayout& layout)
{
    cairo_t* cr = c.cr;
    const double belt = c.g.beltFront;
    const double top = c.g.height;
    const double span = layout.front - layout.rear;
    const double x = layout.rear + span * 0.42;
    // Both streaks share this lean to stay parallel. A window 0.5 high shifts their tops forward
    // by 0.4, and whatever passes the glass is clipped away.
    const double lean = (top - belt) * 0.8;
    const Point wide[] = {{x, belt}, {x + 0.32, belt}, {x + 0.32 + lean, top}, {x + lean, top}};
    set_colour(cr, {1, 1, 1}, 0.16);
    polygon_path(cr, wide);
    cairo_fill(cr);
    const Point thin[] = {{x + 0.42, belt}, {x + 0.5, belt}, {x + 0.5 + lean, top}, {x + 0.42 + lean, top}};
    set_colour(cr, {1, 1, 1}, 0.12);
    polygon_path(cr, thin);
    cairo_fill(cr);
}

void draw_pillars(const CarContext& c, const WindowLayout& layout)
{
    cairo_t* cr = c.cr;
    const double belt = c.g.beltFront;
    const double top = c.g.height + 0.5;
    const double lean = (top - belt) * 0.12;
    for (double x : layout.pillars) {
        const Point band[] = {{x - 0.04, belt}, {x + 0.04, belt}, {x + 0.04 - lean, top}, {x - 0.04 - lean, top}};
        set_colour(cr, c.palette.trim);
        polygon_path(cr, band);
        cairo_fill(cr);
    }
}

void draw_frame(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const double seal = c.recipe.details.chromeTrim ? 0.025 : 0.014;
    outline_path(c);
    set_colour(cr, c.recipe.details.chromeTrim ? c.palette.chrome : c.palette.trim);
    // The stroke is centred on the outline and the body clip hides its outer half, hence the
    // doubling. With a frame of 0.065 and a chrome seal of 0.025, 0.09 shows inside the edge; the
    // paint stroke then covers 0.065 of it and leaves the seal as a thin line round the glass.
    cairo_set_line_width(cr, 2.0 * (c.g.frame + seal));
    cairo_stroke(cr);
    // Stroking consumed the path, so it has to be built again.
    outline_path(c);
    cairo_pattern_t* paint = make_paint_pattern(c, c.palette.upper);
    cairo_set_source(cr, paint);
    cairo_set_line_width(cr, 2.0 * c.g.frame);
    cairo_stroke(cr);
    cairo_pattern_destroy(paint);
}

void draw_belt_trim(const CarContext& c, const WindowLayout& layout)
{
    cairo_t* cr = c.cr;
    const bool chrome = c.recipe.details.chromeTrim;
    set_colour(cr, chrome ? c.palette.chrome : c.palette.trim);
    cairo_set_line_width(cr, chrome ? 0.022 : 0.016);
    cairo_move_to(cr, layout.rear - 0.02, c.g.beltRear);
    cairo_line_to(cr, layout.front + 0.02, c.g.beltFront);
    cairo_stroke(cr);
}

void draw_side_glass(const CarContext& c)
{
    const WindowLayout layout = window_layout(c);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // The body clip comes first and the window clip narrows it; the restore below removes both.
    clip_to_body(c);
    if (c.recipe.body.sideWindows > 0) {
        glass_region_path(c, layout);
        cairo_clip(cr);
        fill_glass(c);
        draw_headrests(c, layout);
        draw_reflections(c, layout);
        draw_pillars(c, layout);
        draw_frame(c);
    }
    cairo_restore(cr);
    // The trim straddles the belt, which is the lower edge of the window clip, so it is drawn
    // after the restore to keep its full width.
    if (c.recipe.body.sideWindows > 0) draw_belt_trim(c, layout);
}

void draw_windscreen_frame(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double top = g.height;
    const double base = g.cowl.y + 0.02;
    const Point screen[] = {{g.windscreen_x(base) - 0.09, base}, {g.windscreen_x(base) + 0.02, base},
                            {g.windscreen_x(top) + 0.02, top}, {g.windscreen_x(top) - 0.09, top}};
    set_colour(cr, c.palette.glassTop, 0.6);
    polygon_path(cr, screen);
    cairo_fill(cr);
    const bool chrome = c.recipe.details.chromeTrim;
    set_colour(cr, chrome ? c.palette.chrome : c.palette.trim);
    cairo_set_line_width(cr, 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, g.windscreen_x(base) - 0.02, base);
    cairo_line_to(cr, g.windscreen_x(top) - 0.02, top);
    // The last segment turns back from the top of the screen as a short header rail.
    cairo_line_to(cr, g.windscreen_x(top) - 0.14, top - 0.01);
    cairo_stroke(cr);
}

void draw_folded_top(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    // The fabric takes the second colour only when the recipe puts that colour on the roof;
    // otherwise it is near black.
    const bool own_colour = c.recipe.paint.secondOn == SecondColourUse::Roof;
    const Colour fabric = own_colour ? c.recipe.paint.second : rgb(0x232427);
    const Corner bundle[] = {{g.deck.x - 0.45, g.deck.y - 0.02, 0.03}, {g.deck.x + 0.12, g.deck.y - 0.02, 0.03},
                             {g.deck.x + 0.1, g.deck.y + 0.13, 0.08}, {g.deck.x - 0.35, g.deck.y + 0.1, 0.1}};
    rounded_polygon_path(cr, bundle);
    set_colour(cr, fabric);
    cairo_fill_preserve(cr);
    set_colour(cr, lighter(fabric, 0.25));
    cairo_set_line_width(cr, 1.5 * c.pixel);
    cairo_stroke(cr);
}

void draw_cockpit(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    // The seat sits about a third of the way from deck to cowl. With the deck at 0.9 and the cowl
    // at 2.8, it is at 1.508 and the steering wheel at about 2.22.
    const double seat_x = g.deck.x + (g.cowl.x - g.deck.x) * 0.32;
    const double door_top = g.belt_y(seat_x);
    set_colour(cr, rgb(0x141619));
    cairo_new_path(cr);
    cairo_arc(cr, seat_x, door_top + 0.15, 0.085, 0.0, 6.3);
    cairo_rectangle(cr, seat_x - 0.085, door_top - 0.02, 0.17, 0.17);
    cairo_fill(cr);
    const double wheel_x = g.cowl.x - (g.cowl.x - seat_x) * 0.45;
    cairo_set_line_width(cr, 0.03);
    cairo_move_to(cr, wheel_x - 0.05, g.belt_y(wheel_x) - 0.02);
    cairo_line_to(cr, wheel_x + 0.04, g.belt_y(wheel_x) + 0.16);
    cairo_stroke(cr);
    if (c.recipe.body.softTop == SoftTop::Folded) draw_folded_top(c);
}

}  // namespace

void draw_glass(const CarContext& c)
{
    if (c.g.open) {
        // The cockpit goes first so that the translucent windscreen tints whatever it overlaps.
        draw_cockpit(c);
        draw_windscreen_frame(c);
        return;
    }
    draw_side_glass(c);
}

}  // namespace zarvella::art
