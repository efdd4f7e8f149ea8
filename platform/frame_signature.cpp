/*
 * Folds the shown elements into one running hash in the order they are visited, so a change of
 * order changes it too.
 */
#include "platform/frame_signature.hpp"

#include <functional>
#include <string_view>

namespace zarvella {

void mixSignature(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

size_t stageSignature(const StageView& stage) {
  size_t seed = 0;
  stage.forEachShown([&seed](const DrawnElement& shown) {
    mixSignature(seed, reinterpret_cast<size_t>(shown.identity));
    // The shift keeps equal coordinates from cancelling: a plain xor would give 0 for (5, 5) and
    // (9, 9) alike.
    mixSignature(seed, std::hash<double>{}(shown.x) ^ (std::hash<double>{}(shown.y) << 1));
    mixSignature(seed, std::hash<double>{}(shown.alpha));
    mixSignature(seed, size_t(shown.picture));
    if (shown.isText) mixSignature(seed, std::hash<std::string_view>{}(shown.text));
  });
  return seed;
}

}  // namespace zarvella
