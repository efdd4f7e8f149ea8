/*
 * Draws one front and one rear lamp in the style the recipe names, placed from the car's nose and
 * tail points. Most shapes follow the same three steps: build a path, fill it with lens_fill,
 * which keeps the path, then stroke it with outline, which uses it up. Lamps set into the bodywork
 * are clipped to the body so that its edge shapes them, while round and pod lamps may stand proud
 * of it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "car_parts.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

void lens_fill(cairo_t* cr, double x0, double y0, double x1, double y1, Colour centre, Colour edge)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    add_stop(p, 0.0, edge);
    add_stop(p, 0.5, centre);
    add_stop(p, 1.0, edge);
    cairo_set_source(cr, p);
    // The path is preserved because callers stroke the same shape straight afterwards.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void ellipse_path(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A unit circle is stretched into the ellipse, so neither radius may be zero. Restoring the
    // matrix before the stroke keeps the rim equally thick all round; the path itself survives the
    // restore.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(cr);
}

void rounded_box(cairo_t* cr, double x0, double y0, double x1, double y1, double r)
{
    const Corner box[] = {{x0, y0, r}, {x1, y0, r}, {x1, y1, r}, {x0, y1, r}};
    rounded_polygon_path(cr, box);
}

void outline(const CarContext& c, Colour colour, double width_px)
{
    set_colour(c.cr, colour);
    // Widths are given in pixels and scaled by c.pixel to suit the drawing's own units.
    cairo_set_line_width(c.cr, width_px * c.pixel);
    cairo_stroke(c.cr);
}

double front_lamp_height(const CarContext& c)
{
    const CarGeometry& g = c.g;
    // The lamp sits 0.11 below the nose point, or less on a shallow front. With the nose at 0.7
    // and the lower edge at 0.25 it is at 0.59; with the nose at 0.5 the limit is 0.08, giving
    // 0.42.
    return g.nose.y - std::min(0.11, (g.nose.y - g.frontBottom) * 0.32);
}

void round_headlamp(const CarContext& c)
{
    cairo_t* cr = c.cr;
    // With a half-width of 0.07 about this centre, the rim stands 0.02 ahead of the nose, which is
    // why no body clip is used.
    const double x = c.g.length - 0.05;
    const double y = front_lamp_height(c);
    ellipse_path(cr, x, y, 0.07, 0.11);
    lens_fill(cr, x, y + 0.11, x, y - 0.11, c.palette.chrome, darker(c.palette.chrome, 0.4));
    outline(c, darker(c.palette.body, 0.6), 1.0);
    ellipse_path(cr, x + 0.025, y, 0.04, 0.085);
    lens_fill(cr, x, y + 0.09, x, y - 0.09, rgb(0xfffbe8), rgb(0xb9c3cc));
    outline(c, rgb(0x6d737a), 1.0);
}

void pod_headlamp(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const double x = c.g.length - 0.02;
    // On a low nose the lamp is held at least 0.3 above the lower edge, which leaves room for the
    // stalk of 0.2 beneath it.
    const double y = std::max(front_lamp_height(c), c.g.frontBottom + 0.3);
    set_colour(cr, rgb(0x2a2b2e));
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, x - 0.1, y);
    cairo_line_to(cr, x - 0.14, y - 0.2);
    cairo_stroke(cr);
    // The shell is drawn over the upper end of the stalk and hides the joint.
    rounded_box(cr, x - 0.2, y - 0.085, x, y + 0.085, 0.06);
    lens_fill(cr, x, y + 0.085, x, y - 0.085, c.palette.chrome, darker(c.palette.chrome, 0.45));
    outline(c, rgb(0x3a3d42), 1.0);
    ellipse_path(cr, x, y, 0.03, 0.08);
    lens_fill(cr, x, y + 0.08, x, y - 0.08, rgb(0xfffbe8), rgb(0xc8cdd2));
    outline(c, rgb(0x6d737a), 1.0);
}

void clipped_lamp(const CarContext& c, double x0, double y0, double x1, double y1, Colour centre, Colour edge)
{
    cairo_t* cr = c.cr;
    cairo_save(cr);
    clip_to_body(c);
    // The radius never exceeds half the height, so a slim lamp of 0.05 gets 0.025. y0 must be the
    // lower edge for this to stay positive.
    rounded_box(cr, x0, y0, x1, y1, std::min(0.03, (y1 - y0) / 2));
    lens_fill(cr, x0, y1, x0, y0, centre, edge);
    outline(c, rgb(0x202226), 1.2);
    cairo_restore(cr);
}

void rectangular_headlamp(const CarContext& c)
{
    const double y = front_lamp_height(c);
    // The box runs 0.02 past the nose, so the clip gives its front the body's own curve.
    const double x1 = c.g.length + 0.02;
    clipped_lamp(c, x1 - 0.24, y - 0.075, x1, y + 0.065, rgb(0xf8f8f2), rgb(0x9aa3ab));
}

void slim_headlamp(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x1 = g.length + 0.02;
    const double y = g.nose.y - 0.05;
    cairo_save(cr);
    clip_to_body(c);
    // The upper and lower rear corners hang from the bonnet line, while the two front corners are
    // set from the nose, so the strip tapers along the car's slope.
    const Point strip[] = {{x1 - 0.45, g.bonnet_y(x1 - 0.45) - 0.035}, {x1, y + 0.02}, {x1, y - 0.05},
                           {x1 - 0.38, g.bonnet_y(x1 - 0.38) - 0.08}};
    polygon_path(cr, strip);
    lens_fill(cr, x1, y + 0.02, x1, y - 0.05, rgb(0x545b63), rgb(0x1d2024));
    outline(c, rgb(0x101214), 1.0);
    set_colour(cr, rgb(0xf4fbff));
    cairo_set_line_width(cr, 2.2 * c.pixel);
    cairo_move_to(cr, x1 - 0.4, g.bonnet_y(x1 - 0.4) - 0.055);
    cairo_line_to(cr, x1, y - 0.01);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void popup_headlamp(const CarContext& c)
{
    cairo_t* cr = c.cr;
    const CarGeometry& g = c.g;
    const double x0 = g.length - 0.55;
    const double x1 = g.length - 0.15;
    cairo_save(cr);
    clip_to_body(c);
    cairo_move_to(cr, x0, g.bonnet_y(x0) + 0.05);
    cairo_line_to(cr, x0, g.bonnet_y(x0) - 0.05);
    cairo_line_to(cr, x1, g.bonnet_y(x1) - 0.05);
    cairo_line_to(cr, x1, g.bonnet_y(x1) + 0.05);
    set_colour(cr, darker(c.palette.body, 0.7), 0.8);
    cairo_set_line_width(cr, 1.4 * c.pixel);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A small lamp lower on the nose stays visible with the lid shut. It sits up to 0.14 above the
    // lower edge, or at 45 percent of the face when that is less.
    const double y = g.frontBottom + std::min(0.14, (g.nose.y - g.frontBottom) * 0.45);
    clipped_lamp(c, g.length - 0.16, y - 0.03, g.length + 0.02, y + 0.03, rgb(0xffc46b), rgb(0xc77a18));
}

void draw_front_lamp(const CarContext& c)
{
    switch (c.recipe.lights.front) {
    case FrontLamp::Round: round_headlamp(c); break;
    case FrontLamp::Pod: pod_headlamp(c); break;
    case FrontLamp::Rectangular: rectangular_headlamp(c); break;
    case FrontLamp::Slim: slim_headlamp(c); break;
    case FrontLamp::Popup: popup_headlamp(c); break;
    }
}

void draw_rear_lamp(const CarContext& c)
{
    const CarGeometry& g = c.g;
    // Fins raise the tail, so the lamps move up with them.
    const double top = g.tailTop.y + (c.recipe.details.tailFins ? 0.1 : 0.0);
    const Colour red = rgb(0xe0262a);
    const Colour deep = rgb(0x7a0d12);
    switch (c.recipe.lights.rear) {
    case RearLamp::Round: {
        cairo_t* cr = c.cr;
        // Centred on the tail line and not clipped, so half of the lamp stands out behind the car.
        ellipse_path(cr, 0.0, top - 0.11, 0.045, 0.075);
        lens_fill(cr, 0.0, top - 0.04, 0.0, top - 0.18, red, deep);
        outline(c, c.palette.chrome, 1.6);
        break;
    }
    case RearLamp::Rectangular: clipped_lamp(c, -0.02, top - 0.22, 0.2, top - 0.07, red, deep); break;
    case RearLamp::Slim: clipped_lamp(c, -0.02, top - 0.1, 0.42, top - 0.05, rgb(0xff4a45), deep); break;
    case RearLamp::Vertical:
        // The lamp covers the upper half of the tail, up to 0.5. With top at 0.8 and the lower
        // edge at 0.3, it runs from 0.55 to 0.76.
        clipped_lamp(c, -0.02, top - std::min(0.5, (top - g.rearBottom) * 0.5), 0.1, top - 0.04, red, deep);
        break;
    }
}

}  // namespace

void draw_lamps(const CarContext& c)
{
    draw_front_lamp(c);
    draw_rear_lamp(c);
}

}  // namespace zarvella::art
