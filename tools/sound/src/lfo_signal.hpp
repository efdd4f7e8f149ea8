#pragma once

// A slow (gusts) or fast (crackle) modulator, always 0..1.

#include <cstdint>

#include "random.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

class LfoSignal {
 public:
  LfoSignal(const Lfo& lfo, std::uint32_t seed);

  double next();

 private:
  LfoShape shape_;
  double step_;
  double phase_ = 0;
  double from_;
  double to_;
  Random random_;
};

}  // namespace zarvella::sound
