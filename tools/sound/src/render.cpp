/*
 * Mixes a recipe and masters it into 16-bit samples. Limiting lowers the peak, so normalising has
 * to follow it, and the fades come last so that the ends stay quiet.
 */
#include "zarvella/sound/render.hpp"

#include "limiter.hpp"
#include "mastering.hpp"

namespace zarvella::sound {

Pcm renderSound(const SoundRecipe& recipe) {
  std::vector<float> mix = mixSound(recipe);
  removeDcOffset(mix);
  limitPeaks(mix, recipe.limitDb);
  normalisePeak(mix, kPeakDbfs);
  fadeEnds(mix, recipe.fadeInMs, recipe.fadeOutMs);
  Pcm pcm;
  pcm.samples = toPcm16(mix);
  return pcm;
}

}  // namespace zarvella::sound
