/*
 * Draws the lines that divide the car's side into panels: a crease, door seams with handles, and
 * the bed of a pickup. Coordinates are the car's own metres, with x growing from the tail to the
 * nose and y upwards. draw_panels clips to the painted body first, then draws the crease before
 * the doors and the bed. Door positions come from the window layout, moved where needed to miss
 * the wheel arches.
 */
#include <algorithm>
#include <vector>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

// Both are x positions of the door's edges, so front is the larger number.
struct Door {
    double front;
    double rear;
};

// A door over a wheel (vans with the cab above the front axle) stops at the
// top of the wheel arch.
double door_bottom(const CarGeometry& g, double front, double rear)
{
    for (double axle : {g.rearAxle, g.frontAxle}) {
        // True when the door and the arch overlap along x. With an axle at 3.0, an arch radius of
        // 0.35 and a door from 2.2 to 3.1, both tests hold; a wheel radius of 0.30 then puts the
        // bottom at 0.69.
        if (rear < axle + g.archRadius && front > axle - g.archRadius) return g.wheelRadius + g.archRadius + 0.04;
    }
    return g.sill + 0.035;
}

std::vector<Door> door_spans(const CarContext& c)
{
    const CarGeometry& g = c.g;
    const int doors = c.recipe.body.doors;
    if (doors == 0) return {};
    const WindowLayout layout = window_layout(c);
    const double behind_wheel = g.frontAxle - g.archRadius - 0.06;
    // The cab sits over the front wheel when the back of that wheel's arch is more than half a
    // metre behind the front of the windows. Otherwise the door must start behind the arch.
    const bool cab_over = behind_wheel < layout.front - 0.5;
    const double front = cab_over ? layout.front + 0.04 : std::min(layout.front + 0.04, behind_wheel);
    const double after_arch = cab_over ? g.rearAxle + 0.2 : g.rearAxle + g.archRadius + 0.04;
    const bool pillared = !layout.pillars.empty();
    // Without pillars the door is at most 1.15 m long and does not pass the rear of the windows:
    // from front 2.6 with windows ending at 1.0 it reaches 1.45.
    double first_rear = pillared ? layout.pillars.front() : front - std::min(1.15, front - layout.rear);
    first_rear = std::max(first_rear, after_arch);
    std::vector<Door> spans{{front, first_rear}};
    // A second door needs more than 0.4 m between the first door and the rear arch, so a short car
    // with four doors in its recipe may show just one.
    if (doors >= 4 && first_rear > after_arch + 0.4) {
        const double second_rear = layout.pillars.size() >= 2 ? layout.pillars[1] : layout.rear + 0.05;
        spans.push_back({first_rear, std::max(second_rear, after_arch)});
    }
    return spans;
}

// A dark line with a light one 1.6 picture pixels nearer the nose, which makes the gap look cut
// into the metal. Widths are multiplied by c.pixel because the drawing scale is in metres. The
// light colour and the width stay set for the caller.
void seam(const CarContext& c, double x, double top, double bottom)
{
    cairo_t* cr = c.cr;
    cairo_set_line_width(cr, 1.6 * c.pixel);
    set_colour(cr, darker(c.palette.body, 0.7), 0.75);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + 0.01, bottom);
    cairo_stroke(cr);
    set_colour(cr, lighter(c.palette.body, 0.5), 0.3);
    cairo_move_to(cr, x + 1.6 * c.pixel, top);
    cairo_line_to(cr, x + 0.01 + 1.6 * c.pixel, bottom);
    cairo_stroke(cr);
}

void handle(const CarContext& c, double x, double y)
{
    cairo_t* cr = c.cr;
    const bool chrome = c.recipe.details.chromeTrim || c.recipe.details.bumpers == Bumpers::Chrome;
    const Colour base = chrome ? c.palette.chrome : darker(c.palette.body, 0.35);
    const Corner grip[] = {{x, y, 0.012}, {x + 0.15, y, 0.012}, {x + 0.15, y + 0.035, 0.012}, {x, y + 0.035, 0.012}};
    rounded_polygon_path(cr, grip);
    set_colour(cr, base);
    // Keeps the path, so the stroke below can trace the same grip.
    cairo_fill_preserve(cr);
    set_colour(cr, darker(base, 0.6), 0.8);
    cairo_set_line_width(cr, 1.0 * c.pixel);
    cairo_stroke(cr);
}

void draw_doors(const CarContext& c)
{
    const CarGeometry& g = c.g;
    for (const Door& door : door_spans(c)) {
        const double top = g.belt_y(door.front) + (g.open ? -0.01 : 0.0);
        const double bottom = door_bottom(g, door.front, door.rear);
        seam(c, door.front, top, bottom);
        seam(c, door.rear, g.belt_y(door.rear), bottom);
        // An ordinary door ends 0.035 above the sill, so this holds for doors lifted over a wheel,
        // whose lower edge would otherwise be missing. The line uses the pen that seam left set.
        if (bottom > g.sill + 0.1) {
            cairo_move_to(c.cr, door.rear, bottom);
            cairo_line_to(c.cr, door.front + 0.01, bottom);
            cairo_stroke(c.cr);
        }
        const double handle_x = door.rear + 0.06;
        handle(c, handle_x, g.belt_y(handle_x) - 0.13);
    }
}

void draw_crease(const CarContext& c)
{
    if (c.recipe.body.roundness > 0.7 || c.recipe.details.woodPanels) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    // 58% of the way from sill to belt: with the sill at 0.30 and the belt at 0.90, y is 0.648.
    const double y = g.sill + (g.beltFront - g.sill) * 0.58;
    cairo_set_line_width(cr, 1.8 * c.pixel);
    set_colour(cr, lighter(c.palette.body, 0.6), 0.28);
    cairo_move_to(cr, 0.1, y + 0.02);
    cairo_line_to(cr, g.length - 0.12, y);
    cairo_stroke(cr);
    set_colour(cr, darker(c.palette.body, 0.6), 0.22);
    cairo_move_to(cr, 0.1, y + 0.02 - 2.0 * c.pixel);
    cairo_line_to(cr, g.length - 0.12, y - 2.0 * c.pixel);
    cairo_stroke(cr);
}

// The load bed of a pickup: a gap behind the cab, a tailgate and a rail.
void draw_pickup_bed(const CarContext& c)
{
    if (c.recipe.style != BodyStyle::Pickup || c.recipe.body.roofLine != RoofLine::Notchback) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double gap = g.deck.x - 0.04;
    set_colour(cr, rgb(0x0d0e10), 0.85);
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, gap, g.deck.y + 0.1);
    cairo_line_to(cr, gap, g.sill + 0.12);
    cairo_stroke(cr);
    seam(c, 0.07, g.deck.y - 0.02, g.rearBottom + 0.04);
    // The seam call changed colour and width, so both are set again for the rail.
    set_colour(cr, darker(c.palette.body, 0.5), 0.9);
    cairo_set_line_width(cr, 0.03);
    cairo_move_to(cr, 0.0, g.deck.y - 0.02);
    cairo_line_to(cr, gap - 0.02, g.deck.y - 0.02);
    cairo_stroke(cr);
}

}  // namespace

void draw_panels(const CarContext& c)
{
    // The save and restore confine the clip to the panels; without them later layers would be cut
    // to the body too.
    cairo_save(c.cr);
    clip_to_painted_body(c);
    draw_crease(c);
    draw_doors(c);
    draw_pickup_bed(c);
    cairo_restore(c.cr);
}

}  // namespace zarvella::art
