/*
 * Draws what sits low at the two ends of the car: separate bumper bars, dark intake slots, or a
 * radiator shell. draw_bumpers picks one by body style first and bumper kind second, so a vintage
 * car gets the shell whatever bumper its recipe names. Positions are measured from x = 0 at the
 * tail and x = length at the nose, and the bars reach a little beyond both.
 */
#include <algorithm>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

void bar(const CarContext& c, double x0, double x1, double y, double height, bool chrome)
{
    cairo_t* cr = c.cr;
    // A little under half the height, so opposite corners never meet: a 0.1 bar gets 0.045 corners
    // and keeps 0.01 of straight end.
    const double r = height * 0.45;
    const Corner shape[] = {{x0, y - height / 2, r}, {x1, y - height / 2, r}, {x1, y + height / 2, r},
                            {x0, y + height / 2, r}};
    rounded_polygon_path(cr, shape);
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, y + height / 2, 0.0, y - height / 2);
    if (chrome) {
        add_stop(p, 0.0, rgb(0xffffff));
        add_stop(p, 0.35, rgb(0xc9ced4));
        add_stop(p, 0.55, rgb(0x5d646c));
        add_stop(p, 0.8, rgb(0xaab1b8));
        add_stop(p, 1.0, rgb(0xe9edf1));
    } else {
        add_stop(p, 0.0, rgb(0x3a3d41));
        add_stop(p, 0.5, rgb(0x1d1f22));
        add_stop(p, 1.0, rgb(0x121315));
    }
    cairo_set_source(cr, p);
    // The path must survive the fill, because the thin dark edge below strokes the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, rgb(0x1b1c1f), 0.9);
    cairo_set_line_width(cr, 1.0 * c.pixel);
    cairo_stroke(cr);
}

void lower_intake(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    cairo_save(cr);
    // Both slots run past the ends of the car, and the clip trims them to the body's outline.
    clip_to_body(c);
    set_colour(cr, rgb(0x111214), 0.85);
    cairo_rectangle(cr, g.length - 0.3, g.frontBottom + 0.015, 0.4, 0.05);
    cairo_rectangle(cr, -0.1, g.rearBottom + 0.01, 0.32, 0.035);
    cairo_fill(cr);
    cairo_restore(cr);
}

void radiator_shell(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x = g.length - 0.1;
    const double high = g.nose.y + 0.02;
    // Limits the shell to 0.62 in height without going below the front bottom edge: a nose at 1.1
    // gives a top of 1.12 and a bottom of 0.5 if frontBottom is 0.3.
    const double low = std::max(g.frontBottom, high - 0.62);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0.0, x + 0.12, 0.0);
    // A second colour on the fenders switches the shell from brass to the palette's chrome.
    const bool brass = c.recipe.paint.secondOn != SecondColourUse::Fenders;
    const Colour metal = brass ? rgb(0xcfa648) : c.palette.chrome;
    add_stop(p, 0.0, darker(metal, 0.4));
    add_stop(p, 0.5, lighter(metal, 0.4));
    add_stop(p, 1.0, darker(metal, 0.2));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, low, 0.12, high - low);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, metal);
    cairo_rectangle(cr, x + 0.03, high, 0.05, 0.05);
    cairo_fill(cr);
}

}  // namespace

void draw_bumpers(const CarContext& c)
{
    const CarGeometry& g = c.g;
    if (c.recipe.style == BodyStyle::Vintage) {
        radiator_shell(c);
        return;
    }
    switch (c.recipe.details.bumpers) {
    case Bumpers::Chrome:
        bar(c, g.length - 0.32, g.length + 0.07, g.frontBottom + 0.07, 0.1, true);
        bar(c, -0.07, 0.32, g.rearBottom + 0.07, 0.1, true);
        break;
    case Bumpers::Black:
        bar(c, g.length - 0.42, g.length + 0.06, g.frontBottom + 0.08, 0.15, false);
        bar(c, -0.06, 0.42, g.rearBottom + 0.08, 0.15, false);
        break;
    case Bumpers::Body:
        lower_intake(c);
        break;
    }
}

}  // namespace zarvella::art
