#pragma once

// One-bar patterns of the music: either a list of notes in beats, or a drum
// line written as steps ("x...x...": x a hit, o a soft hit, . a rest).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarvella/recipe/fields.hpp"

namespace zarvella::sound {

using recipe::Fields;
using recipe::showNumber;

struct PatternNote {
  double midi = 60;
  double startBeat = 0;
  double lengthBeats = 1;
  double gain = 1;
};

using Pattern = std::vector<PatternNote>;
using Patterns = std::map<std::string, Pattern, std::less<>>;

Patterns parsePatterns(const Fields& patterns, int beatsPerBar);

// What a track plays in one bar: "bass", "bass+7" (up 7 semitones), "bass-5", or "-" for rest.
struct PatternUse {
  std::string name;
  int transpose = 0;
};

// Nothing for a rest bar.
std::optional<PatternUse> parsePatternUse(std::string_view text);

}  // namespace zarvella::sound
