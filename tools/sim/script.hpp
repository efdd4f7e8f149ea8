#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seam/expected.hpp"

namespace zarvella::sim {

enum class Verb {
  Wait,
  Frames,
  Tap,
  TapAt,
  Hover,
  HoverAt,
  KeyBack,
  KeyOther,
  KeyPlay,  // a key of key play, named in path
  Background,
  Foreground,
  Random,
  Show,
  State,
  Store,
  Handlers,
  Screen,
  Settings,
  Focus,
  Sweep,
};

// The keys of key play a script can press, by the names it uses.
inline constexpr std::string_view kPlayKeys[] = {
    "1", "2", "3", "4", "h", "enter", "space", "tab", "shift-tab", "up", "down", "left", "right"};

// One command of a scenario script.
struct Command {
  Verb verb = Verb::Wait;
  int line = 0;
  int64_t amount = 0;  // wait MS, frames N
  double x = 0;        // tap-at, hover-at
  double y = 0;
  std::string path;           // tap, hover, show, handlers
  std::string event;          // handlers
  std::vector<double> reals;  // random
};

inline constexpr int64_t kLongestWaitMs = 86'400'000;  // a day of play
inline constexpr int64_t kMostFrames = 5'184'000;      // a day at 60 ticks a second

// Reads one line: nullopt for a blank line or a comment; a failure names the line and the fault.
Expected<std::optional<Command>> parseLine(std::string_view text, int line);

}  // namespace zarvella::sim
