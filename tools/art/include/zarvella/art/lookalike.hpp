#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "zarvella/art/recipe.hpp"

// How alike two car pictures are by the outline of the car alone: each car is drawn without its
// scene, its body with the windows cut out is scaled to one length, and two such masks are
// compared by how much of them overlaps (the overlap over the union, 1 for the same outline).
namespace zarvella::art {

// Two different cars whose outlines overlap this much would be told apart only by colour and
// detail. Chosen from the measure over the shipped pictures: the pictures drawn from a handful of
// shared shapes had seven pairs at or above it (up to 1.000); one car's hardtop and fastback sit at
// 0.934; the cars with outlines of their own top out just under it (see content/art/README.md).
inline constexpr double kLookalikeLimit = 0.95;

class Silhouette {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 96;

  // What a pixel of a car picture shows, for the outline.
  enum class Pixel { Clear, Glass, Solid };

  explicit Silhouette(const CarRecipe& recipe);
  // The outline of a car already rendered: width x height pixels, each asked of `pixel`.
  Silhouette(int width, int height, const std::function<Pixel(int, int)>& pixel);
  // An outline kept as its words (as `words()` gives them), for a cache.
  static Silhouette from_words(std::vector<std::uint64_t> words);

  bool at(int x, int y) const { return (bits_[index(x, y) / 64] >> (index(x, y) % 64)) & 1u; }
  double likeness(const Silhouette& other) const;
  const std::vector<std::uint64_t>& words() const { return bits_; }

 private:
  static int index(int x, int y) { return y * kWidth + x; }
  std::vector<std::uint64_t> bits_;
};

struct LookalikePair {
  int first = 0;  // picture numbers
  int second = 0;
  double likeness = 0.0;
};

// Every pair of pictures of different cars (a car that answers two questions is drawn twice on
// purpose), most alike first.
std::vector<LookalikePair> rank_lookalikes(const std::vector<CarRecipe>& recipes);
// The same over outlines already made, one per recipe in the same order.
std::vector<LookalikePair> rank_lookalikes(const std::vector<CarRecipe>& recipes,
                                           const std::vector<Silhouette>& outlines);

// The pictures of the pairs at or over the limit.
std::vector<int> flagged_pictures(const std::vector<LookalikePair>& ranked, double limit);

}  // namespace zarvella::art
