/*
 * Draws a car's optional add-ons in side view with cairo. draw_extras is the entry point and calls
 * one helper per kind of part; a part whose option is off is skipped. The helpers share the
 * CarContext, taking positions from its geometry, colours from its palette and the variant from
 * its recipe. x grows from tail to nose and y grows upwards. Later parts cover earlier ones, so
 * the call order shapes the picture.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

// Fills a rounded polygon with the paint pattern, then outlines it in a darker shade. The fill
// keeps the path so the stroke can follow the same edge.
void paint_shape(const CarContext& c, std::span<const Corner> shape, Colour colour)
{
    cairo_t* cr = c.cr;
    rounded_polygon_path(cr, shape);
    cairo_pattern_t* p = make_paint_pattern(c, colour);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The cairo context holds its own reference to the source, so releasing ours here is correct;
    // without it each painted part would leak a pattern.
    cairo_pattern_destroy(p);
    set_colour(cr, darker(colour, 0.65), 0.9);
    cairo_set_line_width(cr, 1.4 * c.pixel);
    cairo_stroke(cr);
}

void draw_spoiler(const CarContext& c)
{
    // Each variant is placed relative to t, the height of the tail's top. x = 0 is the rear end,
    // so negative values overhang behind the car: 0.03 for the lip, 0.1 for the whale tail.
    const double t = c.g.tailTop.y;
    const Colour body = c.palette.body;
    switch (c.recipe.details.spoiler) {
    case Spoiler::Lip: {
        const Corner lip[] = {{0.3, t - 0.01, 0.02}, {-0.03, t + 0.05, 0.01}, {-0.02, t - 0.03, 0.01}};
        paint_shape(c, lip, body);
        break;
    }
    case Spoiler::Ducktail: {
        const Corner duck[] = {{0.6, t - 0.01, 0.1}, {-0.04, t + 0.11, 0.02}, {-0.06, t + 0.06, 0.02},
                               {-0.01, t - 0.04, 0.02}};
        paint_shape(c, duck, body);
        break;
    }
    case Spoiler::Whaletail: {
        const Corner whale[] = {{0.75, t + 0.02, 0.1}, {0.05, t + 0.19, 0.03}, {-0.1, t + 0.2, 0.02},
                                {-0.1, t + 0.12, 0.02}, {0.05, t - 0.03, 0.05}};
        paint_shape(c, whale, body);
        break;
    }
    case Spoiler::Wing: {
        // The post goes first because its top, at t + 0.2, ends inside the plate, which then hides
        // the joint.
        const Corner post[] = {{0.14, t - 0.05, 0.0}, {0.2, t - 0.05, 0.0}, {0.18, t + 0.2, 0.0}, {0.13, t + 0.2, 0.0}};
        paint_shape(c, post, rgb(0x1c1e21));
        const Corner plate[] = {{-0.1, t + 0.18, 0.03}, {0.44, t + 0.2, 0.03}, {0.42, t + 0.3, 0.03},
                                {-0.1, t + 0.29, 0.03}};
        paint_shape(c, plate, body);
        break;
    }
    case Spoiler::None: break;
    }
}

void draw_side_vents(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double mid = g.sill + (g.beltFront - g.sill) * 0.55;
    const double behind_door = g.rearAxle + g.archRadius;
    cairo_save(cr);
    // The clip lasts until the restore after the switch, so a case must leave with break; a return
    // would keep the clip active for the parts drawn afterwards.
    clip_to_painted_body(c);
    switch (c.recipe.details.sideVents) {
    case SideVents::Scoop: {
        const Corner scoop[] = {{behind_door + 0.05, mid - 0.12, 0.05}, {behind_door + 0.62, mid + 0.12, 0.08},
                                {behind_door + 0.1, mid + 0.1, 0.06}};
        rounded_polygon_path(cr, scoop);
        cairo_pattern_t* p = cairo_pattern_create_linear(behind_door, 0.0, behind_door + 0.62, 0.0);
        add_stop(p, 0.0, rgb(0x050506), 0.95);
        add_stop(p, 1.0, darker(c.palette.body, 0.6), 0.9);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        set_colour(cr, lighter(c.palette.body, 0.45), 0.7);
        cairo_set_line_width(cr, 1.5 * c.pixel);
        cairo_stroke(cr);
        break;
    }
    case SideVents::Strakes: {
        set_colour(cr, rgb(0x0d0e10), 0.85);
        cairo_set_line_width(cr, 0.028);
        for (int i = 0; i < 5; ++i) {
            const double y = g.sill + 0.14 + i * 0.065;
            cairo_move_to(cr, behind_door + 0.02, y);
            cairo_line_to(cr, behind_door + 1.05, y);
        }
        cairo_stroke(cr);
        break;
    }
    case SideVents::Portholes: {
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            // The uneven scale turns the unit circle into an ellipse 0.1 wide and 0.056 high. It
            // is undone before stroking because cairo scales the pen too, which would make the
            // chrome ring uneven; the finished path is not affected by the restore.
            cairo_save(cr);
            cairo_translate(cr, g.frontAxle - 0.05 - i * 0.15, g.beltFront - 0.1);
            cairo_scale(cr, 0.05, 0.028);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            set_colour(cr, rgb(0x1a1b1e));
            cairo_fill_preserve(cr);
            set_colour(cr, c.palette.chrome);
            cairo_set_line_width(cr, 2.0 * c.pixel);
            cairo_stroke(cr);
        }
        break;
    }
    case SideVents::FenderVent: {
        const double x = g.frontAxle - g.archRadius - 0.06;
        set_colour(cr, rgb(0x0d0e10), 0.85);
        cairo_set_line_width(cr, 0.022);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x - i * 0.06, mid - 0.09);
            cairo_line_to(cr, x - i * 0.06 - 0.05, mid + 0.09);
        }
        cairo_stroke(cr);
        break;
    }
    case SideVents::None: break;
    }
    cairo_restore(cr);
}

void draw_bonnet_scoop(const CarContext& c)
{
    if (!c.recipe.details.bonnetScoop) return;
    const CarGeometry& g = c.g;
    const double x = g.cowl.x + (g.length - g.cowl.x) * 0.45;
    const double lift = 0.02;
    // Sampling bonnet_y makes the scoop follow the bonnet's slope, and lift raises it off the
    // surface. The second corner rises a further 0.07 to form the intake.
    const Corner scoop[] = {{x - 0.35, g.bonnet_y(x - 0.35) + lift, 0.05}, {x + 0.12, g.bonnet_y(x) + lift + 0.07, 0.02},
                            {x + 0.14, g.bonnet_y(x + 0.14) + lift - 0.01, 0.0}};
    paint_shape(c, scoop, c.palette.body);
    set_colour(c.cr, rgb(0x0d0e10));
    cairo_set_line_width(c.cr, 0.02);
    cairo_move_to(c.cr, x + 0.12, g.bonnet_y(x) + lift + 0.055);
    cairo_line_to(c.cr, x + 0.135, g.bonnet_y(x + 0.14) + lift);
    cairo_stroke(c.cr);
}

void draw_mirror(const CarContext& c)
{
    const CarGeometry& g = c.g;
    cairo_t* cr = c.cr;
    switch (c.recipe.details.mirrors) {
    case Mirrors::Door: {
        const double x = g.windscreen_x(g.beltFront) - 0.07;
        const double y = g.beltFront;
        const Corner head[] = {{x - 0.1, y + 0.03, 0.025}, {x + 0.04, y + 0.02, 0.01}, {x + 0.035, y + 0.11, 0.025},
                               {x - 0.09, y + 0.1, 0.03}};
        paint_shape(c, head, c.palette.body);
        break;
    }
    case Mirrors::Fender: {
        const double x = g.cowl.x + (g.length - g.cowl.x) * 0.3;
        const double y = g.bonnet_y(x) + 0.02;
        // The stalk ends at y + 0.12, inside the head that spans y + 0.1 to y + 0.17, so drawing
        // the head second hides the joint.
        set_colour(cr, c.palette.chrome);
        cairo_set_line_width(cr, 0.015);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 0.02, y + 0.12);
        cairo_stroke(cr);
        const Corner head[] = {{x - 0.07, y + 0.1, 0.02}, {x + 0.03, y + 0.1, 0.02}, {x + 0.03, y + 0.17, 0.02},
                               {x - 0.07, y + 0.17, 0.02}};
        paint_shape(c, head, c.palette.body);
        break;
    }
    case Mirrors::None: break;
    }
}

void draw_roof_rack(const CarContext& c)
{
    // An open car has no roof to carry the rack, so the option is ignored there.
    if (!c.recipe.details.roofRack || c.g.open) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x0 = g.roofRear.x + 0.05;
    const double x1 = g.roofFront.x - 0.05;
    const double top = g.height + 0.07;
    set_colour(cr, rgb(0x202226));
    for (double x : {x0 + 0.12, (x0 + x1) / 2, x1 - 0.12}) {
        // Posts start 0.04 below the roof height, so they overlap the roof, and stop at the rail's
        // underside.
        cairo_rectangle(cr, x - 0.025, g.height - 0.04, 0.05, top - g.height + 0.04);
    }
    cairo_fill(cr);
    const Corner rail[] = {{x0, top, 0.015}, {x1, top, 0.015}, {x1, top + 0.035, 0.015}, {x0, top + 0.035, 0.015}};
    rounded_polygon_path(cr, rail);
    set_colour(cr, rgb(0x9ea4aa));
    cairo_fill(cr);
}

// Shows the spare edge-on, from 0.2 behind the tail to 0.02 inside it. The option is not tested
// here; draw_extras does that before calling.
void draw_rear_spare(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double r = g.wheelRadius * 0.92;
    // The higher of two limits wins, one tied to the body's rear bottom edge and one to the tail
    // height. With r 0.32, rearBottom 0.3 and tailTop.y 0.9 they are 0.54 and 0.595, so y is
    // 0.595.
    const double y = std::max(g.rearBottom + r * 0.75, g.tailTop.y * 0.55 + 0.1);
    const double depth = 0.2;
    const Corner tyre[] = {{-depth, y - r, 0.12}, {0.02, y - r, 0.05}, {0.02, y + r, 0.05}, {-depth, y + r, 0.12}};
    rounded_polygon_path(cr, tyre);
    cairo_pattern_t* p = cairo_pattern_create_linear(-depth, 0.0, 0.02, 0.0);
    add_stop(p, 0.0, rgb(0x34363a));
    add_stop(p, 0.35, rgb(0x1c1d20));
    add_stop(p, 1.0, rgb(0x0c0d0e));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, rgb(0x060607), 0.8);
    cairo_set_line_width(cr, 0.012);
    // Gives nine tread marks, from -0.8 to 0.8 of the radius. Adding 0.2 repeatedly is inexact, so
    // the limit of 0.81 makes sure the last mark is drawn.
    for (double t = -0.8; t <= 0.81; t += 0.2) {
        cairo_move_to(cr, -depth + 0.01, y + r * t);
        cairo_line_to(cr, -depth + 0.06, y + r * t);
    }
    cairo_stroke(cr);
    set_colour(cr, rgb(0x8d9298));
    cairo_rectangle(cr, -0.02, y - 0.05, 0.05, 0.1);
    cairo_fill(cr);
}

void draw_side_pipes(const CarContext& c)
{
    if (!c.recipe.details.sidePipes) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x0 = g.rearAxle + g.archRadius + 0.02;
    const double x1 = g.frontAxle - g.archRadius - 0.02;
    const double y = g.sill + 0.01;
    // The corner radius is half the pipe's 0.07 height, which makes both ends fully round.
    const Corner pipe[] = {{x0, y - 0.035, 0.035}, {x1, y - 0.035, 0.035}, {x1, y + 0.035, 0.035},
                           {x0, y + 0.035, 0.035}};
    rounded_polygon_path(cr, pipe);
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, y + 0.035, 0.0, y - 0.035);
    add_stop(p, 0.0, rgb(0xffffff));
    add_stop(p, 0.5, rgb(0x8d949b));
    add_stop(p, 1.0, rgb(0xd0d5da));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void draw_side_step(const CarContext& c)
{
    // Cars with separate fenders get their running boards from draw_separate_fenders, so a step
    // here would be a second one.
    if (!c.recipe.details.runningBoards || c.recipe.body.fenders == Fenders::Separate) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x0 = g.rearAxle + g.archRadius + 0.06;
    const double x1 = g.frontAxle - g.archRadius - 0.06;
    const Corner step[] = {{x0, g.sill - 0.09, 0.02}, {x1, g.sill - 0.09, 0.02}, {x1, g.sill - 0.03, 0.02},
                           {x0, g.sill - 0.03, 0.02}};
    rounded_polygon_path(cr, step);
    set_colour(cr, rgb(0x1e2023));
    cairo_fill(cr);
    set_colour(cr, rgb(0x7d838a));
    cairo_set_line_width(cr, 1.5 * c.pixel);
    cairo_move_to(cr, x0, g.sill - 0.035);
    cairo_line_to(cr, x1, g.sill - 0.035);
    cairo_stroke(cr);
}

void draw_fender_skirt(const CarContext& c)
{
    if (!c.recipe.details.fenderSkirts || c.recipe.body.fenders == Fenders::Separate) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double bottom = g.wheelRadius * 0.62;
    cairo_save(cr);
    // Each clip narrows the one before, so paint lands only where body, rectangle and arch disc
    // overlap. With a wheelRadius of 0.35 the skirt's lower edge is at 0.217, which leaves the
    // foot of the wheel in view.
    clip_to_body(c);
    cairo_rectangle(cr, g.rearAxle - g.archRadius - 0.1, bottom, 2 * g.archRadius + 0.2, g.height);
    cairo_clip(cr);
    cairo_arc(cr, g.rearAxle, g.wheelRadius, g.archRadius + 0.01, 0.0, 2 * std::numbers::pi);
    cairo_clip(cr);
    fill_with_paint(c, c.palette.body);
    set_colour(cr, darker(c.palette.body, 0.6));
    cairo_set_line_width(cr, 2.0 * c.pixel);
    cairo_move_to(cr, g.rearAxle - g.archRadius, bottom + 0.01);
    cairo_line_to(cr, g.rearAxle + g.archRadius, bottom + 0.01);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_arch_flares(const CarContext& c)
{
    if (!c.recipe.details.archFlares || c.recipe.body.fenders == Fenders::Separate) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    set_colour(cr, rgb(0x1a1b1e));
    cairo_set_line_width(cr, 0.075);
    // Angle at which the flare's arc meets the height sill + 0.04. For sill 0.2, wheelRadius 0.35
    // and archRadius 0.38 it is asin(-0.11 / 0.415), about -0.27 rad, so the arc covers a little
    // more than the upper half circle. The clamp keeps asin's argument in its domain when the
    // circle does not reach that height.
    const double low = std::asin(std::clamp((g.sill + 0.04 - g.wheelRadius) / (g.archRadius + 0.035), -1.0, 1.0));
    for (double axle : {g.rearAxle, g.frontAxle}) {
        cairo_new_path(cr);
        cairo_arc(cr, axle, g.wheelRadius, g.archRadius + 0.035, low, std::numbers::pi - low);
        cairo_stroke(cr);
    }
}

void draw_race_number(const CarContext& c)
{
    const int number = c.recipe.details.raceNumber;
    if (number == 0) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x = (g.rearAxle + g.frontAxle) / 2 + 0.1;
    const double y = g.sill + (g.beltFront - g.sill) * 0.5;
    const double r = std::min(0.2, (g.beltFront - g.sill) * 0.36);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0.0, 2 * std::numbers::pi);
    set_colour(cr, rgb(0xfbfbf7));
    cairo_fill(cr);
    const std::string text = std::to_string(number);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Text is laid out with y pointing down, so the axis is flipped to keep the digits upright.
    cairo_scale(cr, 1.0, -1.0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Three or more characters get a smaller size to fit the disc: with r 0.2, "42" is set at 0.25
    // and "123" at 0.18.
    cairo_set_font_size(cr, r * (text.size() > 2 ? 0.9 : 1.25));
    cairo_text_extents_t ext;
    // The extents depend on the font and size, so both must be set first. Subtracting the bearings
    // centres the inked box, not the text origin, on the disc.
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
    set_colour(cr, rgb(0x111111));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace

void draw_extras(const CarContext& c)
{
    draw_fender_skirt(c);
    draw_side_vents(c);
    draw_bonnet_scoop(c);
    draw_spoiler(c);
    draw_mirror(c);
    draw_roof_rack(c);
    if (c.recipe.details.spareWheel == SpareWheel::Rear) draw_rear_spare(c);
    draw_side_pipes(c);
    draw_side_step(c);
    draw_arch_flares(c);
    draw_race_number(c);
}

}  // namespace zarvella::art
