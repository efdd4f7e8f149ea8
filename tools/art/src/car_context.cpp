/*
 * Supplies the colours, clips and paint gradient that the other drawing steps share. make_palette
 * settles the colours from the recipe once, while the clip functions narrow the cairo context they
 * are given and leave it narrowed. A caller therefore wraps them in cairo_save and cairo_restore,
 * as cairo clips can only shrink otherwise.
 */
#include "car_context.hpp"

#include <cmath>
#include <numbers>

#include "colour.hpp"

namespace zarvella::art {

Palette make_palette(const CarRecipe& recipe)
{
    const PaintLook& paint = recipe.paint;
    Palette p;
    p.body = paint.colour;
    const bool roof_second = paint.secondOn == SecondColourUse::Roof || paint.secondOn == SecondColourUse::Upper;
    p.upper = roof_second ? paint.second : paint.colour;
    // A raised soft top takes the second colour only for Roof; with Upper it stays dark although
    // roof_second was true.
    if (recipe.body.softTop == SoftTop::Up) {
        p.upper = paint.secondOn == SecondColourUse::Roof ? paint.second : rgb(0x25272a);
    }
    p.fender = paint.secondOn == SecondColourUse::Fenders ? paint.second : paint.colour;
    p.trim = rgb(0x17191c);
    p.chrome = rgb(0xd9dde2);
    p.glassTop = mix(recipe.background.skyBottom, rgb(0x8ea2b4), 0.5);
    p.glassBottom = rgb(0x1b232b);
    return p;
}

void outline_path(const CarContext& c)
{
    rounded_polygon_path(c.cr, c.g.outline);
}

void clip_to_body(const CarContext& c)
{
    cairo_new_path(c.cr);
    outline_path(c);
    cairo_clip(c.cr);
}

void clip_to_painted_body(const CarContext& c)
{
    clip_to_body(c);
    if (c.recipe.body.fenders == Fenders::Separate) return;
    cairo_t* cr = c.cr;
    // Under the even-odd rule a point inside both this large rectangle and one arch circle counts
    // twice and falls outside the clip, which cuts the arch out.
    cairo_rectangle(cr, -10.0, -10.0, c.g.length + 20.0, c.g.height + 20.0);
    for (double axle : {c.g.rearAxle, c.g.frontAxle}) {
        // Without a new sub-path, cairo_arc would draw a line joining the previous shape to the
        // circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, axle, c.g.wheelRadius, c.g.archRadius, 0.0, 2.0 * std::numbers::pi);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The caller owns the returned pattern and must destroy it. Heights are divided by the car's
// height to become offsets: with height 1.4 and belt 0.9, the brightest stop lies at 0.83 / 1.4,
// about 0.59.
cairo_pattern_t* make_paint_pattern(const CarContext& c, Colour colour)
{
    const CarGeometry& g = c.g;
    const double h = g.height;
    const double belt = g.beltFront;
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
    add_stop(p, 0.0, darker(colour, 0.6));
    add_stop(p, g.sill / h, darker(colour, 0.45));
    add_stop(p, (g.sill + 0.3 * (belt - g.sill)) / h, darker(colour, 0.16));
    add_stop(p, (belt - 0.17) / h, colour);
    add_stop(p, (belt - 0.07) / h, lighter(colour, 0.30));
    add_stop(p, (belt - 0.02) / h, lighter(colour, 0.12));
    add_stop(p, belt / h, darker(colour, 0.12));
    add_stop(p, (belt + 0.06) / h, colour);
    add_stop(p, 1.0, lighter(colour, 0.22));
    return p;
}

void fill_with_paint(const CarContext& c, Colour colour)
{
    cairo_pattern_t* p = make_paint_pattern(c, colour);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    cairo_pattern_destroy(p);
}

}  // namespace zarvella::art
