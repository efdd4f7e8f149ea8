/*
 * Builds the finished picture on one cairo surface, from back to front: background, shadow, car.
 * The shadow is placed by projecting points of the ground (y = 0) through the same camera the
 * caller passes for the car, so the two meet only if the car layer was rendered with that camera.
 * The car arrives as straight RGBA and is converted to cairo's premultiplied pixels on the way in.
 */
#include "compose.hpp"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "background.hpp"
#include "png_file.hpp"
#include "wheel_mesh.hpp"
#include "zarvella/art/picture.hpp"

namespace zarvella::art3d {

namespace {

// These two let unique_ptr give cairo objects back on every way out, an exception included.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The ground under the car, its corners rounded, as the camera sees it.
void footprint_path(cairo_t* cr, const art::CarRecipe& r, const Camera& c, double grow) {
  // grow is in metres and may be negative, which draws the outline inside the car's own footprint.
  const double hl = r.length / 2.0 + grow;
  const double hw = r.width / 2.0 + grow * 0.6;
  bool first = true;
  for (int i = 0; i < 64; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 64.0;
    // pow of a negative base with a fractional exponent is not a number, so the size is raised
    // without its sign and copysign puts the side back. At 45 degrees 0.707 becomes about 0.917,
    // which pushes the point out towards the rectangle's corner.
    const double ca = std::cos(a), sa = std::sin(a);
    // A rounded rectangle as a superellipse.
    const double px = std::copysign(std::pow(std::abs(ca), 0.25), ca) * hl;
    const double pz = std::copysign(std::pow(std::abs(sa), 0.25), sa) * hw;
    const Camera::Pixel q = c.project({r.length / 2.0 + px, 0.0, pz});
    if (first)
      cairo_move_to(cr, q.x, q.y);
    else
      cairo_line_to(cr, q.x, q.y);
    first = false;
  }
  cairo_close_path(cr);
}

// A soft shadow: the footprint laid down many times, a little smaller each time, so its edge
// fades; then a darker core under each tyre where it meets the road.
void draw_contact_shadow(cairo_t* cr, const art::CarRecipe& r, const Camera& c) {
  // The outline goes from 0.22 m outside the car to 0.17 m inside it. Where all 14 layers overlap,
  // 1 - 0.95^14 gives about 51% darkness, while the outermost rim gets a single 5%.
  for (int i = 0; i < 14; ++i) {
    footprint_path(cr, r, c, 0.22 - i * 0.03);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.02, 0.05);
    cairo_fill(cr);
  }
  const art::Wheels& w = r.wheels;
  for (double x : {w.rear, w.rear + w.wheelbase}) {
    for (double z : {-wheel_offset(r), wheel_offset(r)}) {
      for (int i = 0; i < 6; ++i) {
        const double s = 0.22 - i * 0.03;
        const Camera::Pixel a = c.project({x - s, 0.0, z});
        const Camera::Pixel b = c.project({x + s, 0.0, z});
        const Camera::Pixel m = c.project({x, 0.0, z});
        // The car stands at an angle to the picture, so the projected length along its side has
        // both an x and a y part.
        const double rx = std::hypot(b.x - a.x, b.y - a.y) / 2.0;
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        // The lower bounds keep a far or tiny ellipse visible and the scale off zero, which cairo
        // treats as an error.
        cairo_scale(cr, std::max(rx, 1.0), std::max(rx * 0.22, 0.5));
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
        // The path keeps its shape after the restore, since cairo does not count it as part of the
        // saved state.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.12);
        cairo_fill(cr);
      }
    }
  }
}

void paint_layer(cairo_t* cr, const CarLayer& car) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> s(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, car.width, car.height));
  // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < car.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < car.width; ++x) {
      const std::uint8_t* p = &car.rgba[(static_cast<std::size_t>(y) * car.width + x) * 4];
      const unsigned a = p[3];
      // Premultiplies with rounding: a colour of 200 at alpha 85 becomes (17000 + 127) / 255 = 67.
      const auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
      // ARGB32 is a 32-bit word in the machine's own byte order, so shifts put the channels right
      // on either kind of machine.
      row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(s.get());
  // The context takes its own reference to the surface, so s may go at the end of this function
  // while it is still the source.
  cairo_set_source_surface(cr, s.get(), 0, 0);
  cairo_paint(cr);
}

}  // namespace

void write_composed_picture(const art::CarRecipe& recipe, const Camera& camera, const CarLayer& car,
                            const std::filesystem::path& png) {
  // RGB24 has no alpha, so the picture is opaque. The context is declared after its surface and
  // therefore released before it.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, art::kPictureWidth, art::kPictureHeight));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  art::draw_background(cr.get(), recipe.background, recipe.picture);
  draw_contact_shadow(cr.get(), recipe, camera);
  paint_layer(cr.get(), car);
  art::write_png(surface.get(), png);
}

}  // namespace zarvella::art3d
