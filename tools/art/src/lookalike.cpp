/*
 * Measures how alike the drawn cars look by comparing their silhouettes as small bit grids. Each
 * recipe is rendered twice, once whole and once as glass only, and the solid pixels are scaled to
 * a common length and packed into words. Pairs of different cars are then scored by the overlap of
 * their bits and ranked with the closest first, the order flagged_pictures depends on.
 */
#include "zarvella/art/lookalike.hpp"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <set>
#include <utility>

#include "zarvella/art/picture.hpp"

namespace zarvella::art {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// Rounds up to whole words, so 65 cells would take two.
constexpr int kWords = (Silhouette::kWidth * Silhouette::kHeight + 63) / 64;

using Mask = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Mask car_mask(const CarRecipe& recipe, bool glass_only) {
  Mask surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kPictureWidth, kPictureHeight));
  cairo_t* cr = cairo_create(surface.get());
  draw_car(cr, recipe, false, glass_only);
  cairo_destroy(cr);
  // Cairo must finish any pending drawing before the pixel bytes are read directly.
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace

Silhouette::Silhouette(const CarRecipe& recipe) : bits_(kWords, 0) {
  const Mask car = car_mask(recipe, false);
  const Mask glass = car_mask(recipe, true);
  const unsigned char* data = cairo_image_surface_get_data(car.get());
  const unsigned char* windows = cairo_image_surface_get_data(glass.get());
  // Rows may be padded beyond the picture width, so they are stepped by stride. Both masks have
  // the same size and format, so one stride serves for both.
  const int stride = cairo_image_surface_get_stride(car.get());
  *this = Silhouette(kPictureWidth, kPictureHeight, [&](int x, int y) {
    // A pixel counts once it is more than half covered, which settles soft edges one way or the
    // other.
    if (data[y * stride + x] <= 127) return Pixel::Clear;
    return windows[y * stride + x] > 127 ? Pixel::Glass : Pixel::Solid;
  });
}

Silhouette::Silhouette(int width, int height, const std::function<Pixel(int, int)>& pixel)
    : bits_(kWords, 0) {
  // Each pixel is asked for once and kept, since the bounds and the sampling both read it.
  std::vector<Pixel> shown(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) shown[static_cast<std::size_t>(y) * width + x] = pixel(x, y);
  const auto of = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * width + x]; };
  auto on_car = [&](int x, int y) { return of(x, y) != Pixel::Clear; };
  // The body without its windows: the glasshouse is as much a car's outline as its roof.
  auto solid = [&](int x, int y) { return of(x, y) == Pixel::Solid; };
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!on_car(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // With nothing drawn, right is still -1 and the grid stays empty. This also covers a picture of
  // zero size.
  if (right < left) return;
  // One length for every car, its height in proportion, standing on the bottom row.
  const double step = static_cast<double>(right - left + 1) / kWidth;
  for (int gy = 0; gy < kHeight; ++gy) {
    // Samples at cell centres, counting up from the wheels. If the car is four times kWidth pixels
    // long, step is 4 and the first rows read bottom - 2 and bottom - 6. Anything taller than the
    // grid is cut off at the top.
    const int y = bottom - static_cast<int>((gy + 0.5) * step);
    if (y < top) break;
    for (int gx = 0; gx < kWidth; ++gx) {
      const int x = left + static_cast<int>((gx + 0.5) * step);
      if (x > right || !solid(x, y)) continue;
      const int i = index(gx, kHeight - 1 - gy);
      // Cell 70 becomes bit 6 of word 1. The one must be 64 bits wide, as shifting a plain int
      // that far is undefined.
      bits_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }
}

Silhouette Silhouette::from_words(std::vector<std::uint64_t> words) {
  Silhouette s(0, 0, [](int, int) { return Pixel::Clear; });
  // Forces the length to kWords, padding with zeros or dropping the excess, because likeness reads
  // that many words from both sides.
  words.resize(kWords, 0);
  s.bits_ = std::move(words);
  return s;
}

double Silhouette::likeness(const Silhouette& other) const {
  int both = 0;
  int either = 0;
  for (int i = 0; i < kWords; ++i) {
    both += std::popcount(bits_[i] & other.bits_[i]);
    either += std::popcount(bits_[i] | other.bits_[i]);
  }
  // Shared cells divided by cells set in either, so 300 of 400 gives 0.75. Two empty grids count
  // as identical.
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

std::vector<LookalikePair> rank_lookalikes(const std::vector<CarRecipe>& recipes) {
  std::vector<Silhouette> outlines;
  outlines.reserve(recipes.size());
  for (const CarRecipe& recipe : recipes) outlines.emplace_back(recipe);
  return rank_lookalikes(recipes, outlines);
}

// outlines must hold one entry for each recipe, in the same order, as one index is used for both.
std::vector<LookalikePair> rank_lookalikes(const std::vector<CarRecipe>& recipes,
                                           const std::vector<Silhouette>& outlines) {
  std::vector<LookalikePair> pairs;
  for (std::size_t a = 0; a < recipes.size(); ++a) {
    for (std::size_t b = a + 1; b < recipes.size(); ++b) {
      // Pictures of the same car are expected to match, so they are not paired.
      if (recipes[a].car == recipes[b].car) continue;
      pairs.push_back({recipes[a].picture, recipes[b].picture, outlines[a].likeness(outlines[b])});
    }
  }
  // A stable sort keeps pairs of equal likeness in recipe order, so results repeat from run to
  // run.
  std::stable_sort(pairs.begin(), pairs.end(), [](const LookalikePair& l, const LookalikePair& r) {
    return l.likeness > r.likeness;
  });
  return pairs;
}

std::vector<int> flagged_pictures(const std::vector<LookalikePair>& ranked, double limit) {
  std::set<int> pictures;
  for (const LookalikePair& pair : ranked) {
    // Stopping here is right only for a list sorted from most to least alike. A pair exactly at
    // the limit is still flagged.
    if (pair.likeness < limit) break;
    pictures.insert(pair.first);
    pictures.insert(pair.second);
  }
  // The set has removed repeats and yields the pictures in ascending order.
  return {pictures.begin(), pictures.end()};
}

}  // namespace zarvella::art
