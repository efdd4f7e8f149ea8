#include "zarvella/art/picture.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "background.hpp"
#include "car_parts.hpp"
#include "png_file.hpp"

namespace zarvella::art {

namespace {

// Bigger cars are drawn bigger, but not in full proportion, so a microcar
// still fills the frame and a limousine still fits.
double car_scale(const CarGeometry& g)
{
    const double wanted_length = std::clamp(330.0 + 62.0 * g.length, 430.0, 640.0);
    return std::min(wanted_length / g.length, 250.0 / g.height);
}

void draw_car(cairo_t* cr, const CarRecipe& recipe)
{
    const CarGeometry g = make_geometry(recipe);
    const double scale = car_scale(g);
    cairo_save(cr);
    cairo_translate(cr, (kPictureWidth - g.length * scale) / 2.0, kGroundLineY);
    cairo_scale(cr, scale, -scale);
    const CarContext c{cr, recipe, g, make_palette(recipe), 1.0 / scale};
    const bool separate = recipe.body.fenders == Fenders::Separate;
    draw_car_shadow(c);
    draw_body(c);
    draw_glass(c);
    draw_panels(c);
    draw_wheels(c);
    if (separate) draw_separate_fenders(c);
    draw_bumpers(c);
    draw_lamps(c);
    draw_extras(c);
    cairo_restore(cr);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

void draw_car_picture(cairo_t* cr, const CarRecipe& recipe)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kPictureWidth, kPictureHeight);
    cairo_clip(cr);
    draw_background(cr, recipe.background, recipe.picture);
    draw_car(cr, recipe);
    cairo_restore(cr);
}

void write_car_picture(const CarRecipe& recipe, const std::filesystem::path& png_path)
{
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    draw_car_picture(cr.get(), recipe);
    write_png(surface.get(), png_path);
}

}  // namespace zarvella::art
