/*
 * Paints the car body as layers, each over the one before: dark wheel wells, main paint, any
 * second colour and wood panels, end shading, a gleam and last the outline. draw_body holds a clip
 * to the painted body around the middle layers. Several helpers rely on that clip, because they
 * fill past both ends of the car or paint everything in reach. Lengths are in metres, with x
 * growing from tail to nose and y up.
 */
#include <cmath>
#include <numbers>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

// Runs before the paint, whose clip leaves the arches open, so these dark discs stay visible
// there. Separate fenders have no arches cut, hence the early return.
void fill_wheel_wells(const CarContext& c)
{
    if (c.recipe.body.fenders == Fenders::Separate) return;
    cairo_t* cr = c.cr;
    cairo_save(cr);
    clip_to_body(c);
    for (double axle : {c.g.rearAxle, c.g.frontAxle}) {
        const double r = c.g.archRadius;
        // The fade begins at half the arch radius; cairo extends the first stop inward, so the
        // middle is one plain grey.
        cairo_pattern_t* p = cairo_pattern_create_radial(axle, c.g.wheelRadius, r * 0.5, axle,
                                                         c.g.wheelRadius, r);
        add_stop(p, 0.0, rgb(0x2a2c2f));
        add_stop(p, 1.0, rgb(0x08090a));
        cairo_set_source(cr, p);
        cairo_arc(cr, axle, c.g.wheelRadius, r, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

// Narrows the clip and lays the full-height paint gradient in the new colour, so the light and
// dark zones carry on unbroken across the colour edge.
void fill_band(const CarContext& c, double low, double high, Colour colour)
{
    cairo_save(c.cr);
    cairo_rectangle(c.cr, -1.0, low, c.g.length + 2.0, high - low);
    cairo_clip(c.cr);
    fill_with_paint(c, colour);
    cairo_restore(c.cr);
}

void fill_above_belt(const CarContext& c, Colour colour)
{
    const CarGeometry& g = c.g;
    // The lower edge slopes from the rear belt height to the cowl, then runs level at the front
    // belt height.
    const Point region[] = {{-1.0, g.beltRear}, {g.cowl.x, g.beltFront}, {g.length + 1.0, g.beltFront},
                            {g.length + 1.0, g.height + 1.0}, {-1.0, g.height + 1.0}};
    cairo_save(c.cr);
    polygon_path(c.cr, region);
    cairo_clip(c.cr);
    fill_with_paint(c, colour);
    cairo_restore(c.cr);
}

void stripe(const CarContext& c, double low, double high, Colour colour)
{
    set_colour(c.cr, colour);
    cairo_rectangle(c.cr, -1.0, low, c.g.length + 2.0, high - low);
    cairo_fill(c.cr);
}

void apply_second_colour(const CarContext& c)
{
    const PaintLook& paint = c.recipe.paint;
    const CarGeometry& g = c.g;
    // With the sill at 0.3 and the front belt at 0.9, side is 0.6: Upper starts at 0.672 and Lower
    // ends at 0.552.
    const double side = g.beltFront - g.sill;
    switch (paint.secondOn) {
    case SecondColourUse::Upper: fill_band(c, g.sill + side * 0.62, g.height + 1.0, paint.second); break;
    case SecondColourUse::Lower: fill_band(c, -1.0, g.sill + side * 0.42, paint.second); break;
    case SecondColourUse::SideStripe: stripe(c, g.beltFront - 0.20, g.beltFront - 0.12, paint.second); break;
    case SecondColourUse::RockerStripe: stripe(c, g.sill + 0.05, g.sill + 0.12, paint.second); break;
    case SecondColourUse::TwinStripes:
        stripe(c, g.beltFront - 0.19, g.beltFront - 0.165, paint.second);
        stripe(c, g.beltFront - 0.14, g.beltFront - 0.115, paint.second);
        break;
    default: break;
    }
    // Roof has no case above and is painted here, as is a raised soft top, since both arrive only
    // through palette.upper.
    if (c.palette.upper.r != c.palette.body.r || c.palette.upper.g != c.palette.body.g ||
        c.palette.upper.b != c.palette.body.b) {
        fill_above_belt(c, c.palette.upper);
    }
}

void draw_wood_panels(const CarContext& c)
{
    if (!c.recipe.details.woodPanels) return;
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double low = g.sill + 0.1;
    const double high = g.beltFront - 0.07;
    const double x0 = 0.12;
    const double x1 = g.cowl.x - 0.05;
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, low, 0.0, high);
    add_stop(p, 0.0, rgb(0x5e3517));
    add_stop(p, 0.5, rgb(0x8b5527));
    add_stop(p, 1.0, rgb(0x6e4019));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, low, x1 - x0, high - low);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, rgb(0xdcc58f));
    cairo_set_line_width(cr, 0.04);
    // cairo_fill used up the path, so the frame needs the rectangle again.
    cairo_rectangle(cr, x0, low, x1 - x0, high - low);
    cairo_stroke(cr);
}

void shade_ends(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const double length = c.g.length;
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, 0.0, length, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.32);
    // Stops are fractions of the length: on a 4 m car the rear shadow fades out at 0.125 and the
    // front one begins after 0.8625.
    cairo_pattern_add_color_stop_rgba(p, 0.5 / length, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0 - 0.55 / length, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.26);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void shoulder_gleam(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const double length = c.g.length;
    const double belt = c.g.beltFront;
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, 0.0, length, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.08, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 0.95, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    // This band spans the lightest stop of the paint gradient, 0.07 below the belt, and so
    // strengthens that highlight.
    cairo_rectangle(cr, 0.0, belt - 0.085, length, 0.035);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void stroke_outline(const CarContext& c)
{
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // The clip hides the outer half of the 2.4 pixel line, leaving about 1.2 pixels inside the
    // body, and keeps the line out of the open arches.
    clip_to_painted_body(c);
    outline_path(c);
    set_colour(cr, darker(c.palette.body, 0.65), 0.9);
    cairo_set_line_width(cr, 2.4 * c.pixel);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (c.recipe.body.fenders == Fenders::Separate) return;
    cairo_save(cr);
    clip_to_body(c);
    set_colour(cr, darker(c.palette.body, 0.7));
    cairo_set_line_width(cr, 2.0 * c.pixel);
    for (double axle : {c.g.rearAxle, c.g.frontAxle}) {
        cairo_arc(cr, axle, c.g.wheelRadius, c.g.archRadius, 0.0, 2.0 * std::numbers::pi);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void draw_body(const CarContext& c)
{
    fill_wheel_wells(c);
    cairo_save(c.cr);
    clip_to_painted_body(c);
    fill_with_paint(c, c.palette.body);
    apply_second_colour(c);
    draw_wood_panels(c);
    shade_ends(c);
    shoulder_gleam(c);
    cairo_restore(c.cr);
    stroke_outline(c);
}

}  // namespace zarvella::art
