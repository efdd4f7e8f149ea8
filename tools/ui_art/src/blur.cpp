/*
 * Averages each row and then each column with a sliding sum, three times over. blurSurface picks
 * the start and step of a line of samples, one channel at a time, and boxPass overwrites it,
 * reusing one scratch vector.
 */
#include "blur.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace zarvella::ui_art {

namespace {

// One box pass over n samples that lie step bytes apart.
void boxPass(uint8_t* data, int n, int step, int radius, std::vector<int>& line) {
  line.resize(n);
  // The sum needs old values after their places in data have been overwritten, hence the copy.
  for (int i = 0; i < n; ++i) line[i] = data[i * step];
  int width = 2 * radius + 1;
  int sum = 0;
  for (int i = 0; i <= radius && i < n; ++i) sum += line[i];
  for (int i = 0; i < n; ++i) {
    // Divides by the full width even at the edges, where missing samples count as 0; adding half
    // the width rounds to nearest. With radius 1, the samples 0, 255, 0 become 85, 85, 85.
    data[i * step] = static_cast<uint8_t>((sum + width / 2) / width);
    int enter = i + radius + 1;
    int leave = i - radius;
    if (enter < n) sum += line[enter];
    if (leave >= 0) sum -= line[leave];
  }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double radius) {
  // A radius of 4 gives a box 5 samples wide; below 1 the surface is left untouched.
  int box = static_cast<int>(std::lround(radius / 2));
  if (box < 1) return;
  // Finishes pending drawing before the pixels are touched directly; mark_dirty at the end tells
  // cairo they changed.
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
  std::vector<int> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (int c = 0; c < channels; ++c) boxPass(data + y * stride + c, width, channels, box, line);
    }
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        boxPass(data + x * channels + c, height, stride, box, line);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace zarvella::ui_art
