/*
 * Gives tests a throwaway folder to write files into and a way to compare pictures by pixel.
 * Pictures are written and read through cairo, and readPixels() hands the loaded surface to
 * pixelsOf(), which turns cairo's premultiplied words into straight RGBA bytes. The folder lives
 * exactly as long as its ScratchFolder object, so paths from write() go stale after it.
 */
#include "scratch_folder.hpp"

#include <atomic>
#include <fstream>
#include <random>

#include "canvas.hpp"

namespace zarvella::ui_art::testing {

ScratchFolder::ScratchFolder() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("zarvella-ui-art-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& name, std::string_view text) const {
  std::filesystem::path file = path_ / name;
  // Lets name hold subfolders, such as "a/b.txt".
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  return file;
}

std::filesystem::path contentFolder() {
  return ZARVELLA_UI_CONTENT_DIR;
}

Pixels pixelsOf(cairo_surface_t* surface) {
  // Pending drawing must reach memory before the bytes are read directly.
  cairo_surface_flush(surface);
  Pixels pixels;
  pixels.width = cairo_image_surface_get_width(surface);
  pixels.height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  for (int y = 0; y < pixels.height; ++y) {
    // Rows start stride bytes apart, which may exceed width * 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < pixels.width; ++x) {
      uint32_t argb = row[x];
      // Without an alpha channel the top byte is undefined, so the pixel counts as opaque.
      unsigned a = hasAlpha ? argb >> 24 : 255;
      auto straight = [a](unsigned premultiplied) {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Zero
        // alpha would divide by zero, so it yields 0.
        return static_cast<unsigned char>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
      };
      pixels.rgba += straight((argb >> 16) & 255);
      pixels.rgba += straight((argb >> 8) & 255);
      pixels.rgba += straight(argb & 255);
      pixels.rgba += static_cast<unsigned char>(a);
    }
  }
  return pixels;
}

Pixels readPixels(const std::filesystem::path& png) {
  Surface image(cairo_image_surface_create_from_png(png.string().c_str()));
  // A failed load gives a 0 by 0 picture with empty rgba, which the colour accessors must not
  // index.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return {};
  return pixelsOf(image.get());
}

void writeSolidPng(const std::filesystem::path& png, int width, int height, double r, double g,
                   double b) {
  Surface image = makeSurface(width, height);
  Context cr = makeContext(image.get());
  cairo_set_source_rgb(cr.get(), r, g, b);
  cairo_paint(cr.get());
  cairo_surface_write_to_png(image.get(), png.string().c_str());
}

}  // namespace zarvella::ui_art::testing
