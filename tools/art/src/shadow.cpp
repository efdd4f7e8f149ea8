#include <numbers>

#include "car_parts.hpp"

namespace zarvella::art {

namespace {

void soft_ellipse(cairo_t* cr, double x, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, 0.0);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

void draw_car_shadow(const CarContext& c)
{
    const CarGeometry& g = c.g;
    soft_ellipse(c.cr, g.length / 2, g.length * 0.62, 0.2, 0.38);
    soft_ellipse(c.cr, (g.rearAxle + g.frontAxle) / 2, (g.frontAxle - g.rearAxle) * 0.62, 0.07, 0.5);
    for (double axle : {g.rearAxle, g.frontAxle}) {
        soft_ellipse(c.cr, axle, g.wheelRadius * 1.05, 0.05, 0.7);
    }
}

}  // namespace zarvella::art
