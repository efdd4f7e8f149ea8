/*
 * Draws a whole car picture: the background, then the car, scaled to fit and standing on the
 * ground line. draw_car first measures the car in metres, picks a scale from that, and only then
 * draws the layers from back to front. write_car_picture does the same on a surface of its own and
 * saves it as a PNG.
 */
#include "zarvella/art/picture.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "background.hpp"
#include "car_drawing.hpp"
#include "png_file.hpp"

namespace zarvella::art {

namespace {

struct Extent {
  double left;
  double right;
  double top;
};

// How far the car reaches on the picture's plane: its side, and its front seen past the nose.
Extent car_extent(const CarContext& c) {
  // The limits start the wrong way round, so the first body point replaces both.
  Extent e{1e9, -1e9, 0.0};
  for (const Point& p : body_points(c)) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
  }
  const View& v = c.view;
  // The front's edge is curved, so it is sampled every 5 cm of height to find how far it reaches
  // past the side.
  for (double y = v.lowest_front(); y <= v.highest_front(); y += 0.05) {
    e.right = std::max(e.right, v.front(v.half_width(y), y).x);
  }
  e.top = c.recipe.height + v.width() * v.rise();
  return e;
}

// Bigger cars are drawn bigger, but not in full proportion, so a microcar still fills the frame
// and a limousine still fits.
double car_scale(double span, double height) {
  // A span of 4 m asks for 330 + 248 = 578 pixels, about 144 per metre. Height can lower that: a
  // car 2 m tall gets 250 / 2 = 125 per metre.
  const double wanted = std::clamp(330.0 + 62.0 * span, 430.0, 640.0);
  return std::min(wanted / span, 250.0 / height);
}

void draw_car_layers(const CarContext& c, bool with_shadow) {
  if (c.glassOnly) {
    draw_body_sweep(c);
    draw_features(c, Layer::Body);
    return;
  }
  // Later calls paint over earlier ones, so this order decides what hides what: far wheels lie
  // behind the body, near wheels on top of it.
  const std::vector<PlacedWheel> wheels = place_wheels(c);
  if (with_shadow) draw_car_shadow(c, wheels);
  draw_hidden_wheels(c, wheels);
  draw_far_twins(c);
  draw_features(c, Layer::Back);
  draw_body_sweep(c);
  draw_body(c, wheels);
  draw_features(c, Layer::Body);
  draw_near_wheels(c, wheels);
  draw_features(c, Layer::Over);
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

void draw_car(cairo_t* cr, const CarRecipe& recipe, bool with_shadow, bool glass_only) {
  const View view(recipe);
  // The scale is not known before the car is measured, so this context has a placeholder pixel
  // size and serves for measuring alone.
  const CarContext probe{cr, recipe, view, 1.0};
  const Extent extent = car_extent(probe);
  const double span = extent.right - extent.left;
  const double scale = car_scale(span, extent.top);
  cairo_save(cr);
  cairo_translate(cr, (kPictureWidth - span * scale) / 2.0 - extent.left * scale, kGroundLineY);
  // Cairo's y runs down and the car's runs up, hence the minus sign. Height 0 lands on
  // kGroundLineY.
  cairo_scale(cr, scale, -scale);
  // One picture pixel is 1 / scale metres, which lets line widths be given in pixels.
  const CarContext c{cr, recipe, view, 1.0 / scale, glass_only};
  draw_car_layers(c, with_shadow);
  cairo_restore(cr);
}

void draw_car_picture(cairo_t* cr, const CarRecipe& recipe) {
  cairo_save(cr);
  // Keeps the painting inside the picture when the context belongs to a larger surface.
  cairo_rectangle(cr, 0, 0, kPictureWidth, kPictureHeight);
  cairo_clip(cr);
  draw_background(cr, recipe.background, recipe.picture);
  draw_car(cr, recipe, true, false);
  cairo_restore(cr);
}

void write_car_picture(const CarRecipe& recipe, const std::filesystem::path& png_path) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  draw_car_picture(cr.get(), recipe);
  write_png(surface.get(), png_path);
}

}  // namespace zarvella::art
