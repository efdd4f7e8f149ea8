/*
 * Saves a cairo RGB24 surface as a PNG through libpng's simplified API. The pixels are first
 * repacked into tight three-byte rows, which is the layout PNG_FORMAT_RGB describes. A wrong
 * format or a failed write throws an error that starts with the path.
 */
#include "png_file.hpp"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvella::art {

namespace {

std::vector<unsigned char> rgb_bytes(cairo_surface_t* surface, int width, int height) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  std::size_t out = 0;
  for (int y = 0; y < height; ++y) {
    // Rows are found by stride, as cairo may pad them beyond width * 4 bytes.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      // Cairo stores each pixel as a 32-bit number in the machine's byte order, red in bits 16 to
      // 23. Reading it as a number makes the shifts right on any machine.
      std::memcpy(&pixel, row + x * 4, sizeof pixel);
      rgb[out++] = static_cast<unsigned char>(pixel >> 16);
      rgb[out++] = static_cast<unsigned char>(pixel >> 8);
      rgb[out++] = static_cast<unsigned char>(pixel);
    }
  }
  return rgb;
}

}  // namespace

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
  // Cairo asks for a flush before its pixel memory is read directly, so that pending drawing is
  // included.
  cairo_surface_flush(surface);
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
    throw std::runtime_error(path.string() + ": only RGB pictures can be written");
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(cairo_image_surface_get_width(surface));
  image.height = static_cast<png_uint_32>(cairo_image_surface_get_height(surface));
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  const std::vector<unsigned char> rgb =
      rgb_bytes(surface, static_cast<int>(image.width), static_cast<int>(image.height));
  // The zero after rgb.data() tells libpng that the rows follow each other without padding.
  if (png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error(path.string() + ": cannot write the picture (" + reason + ")");
  }
}

}  // namespace zarvella::art
