/*
 * Turns one line of a scenario script into a Command, or into a failure that names the line. The
 * line is split into words, the first word is looked up in a table that gives the verb and the
 * allowed number of arguments, and a switch then converts the arguments into the fields that verb
 * uses. The runner relies on the ranges checked here.
 */
#include "tools/sim/script.hpp"

#include <algorithm>
#include <array>

#include "seam/number_text.hpp"

namespace zarvella::sim {

namespace {

// Splits at runs of spaces and tabs, so no word is empty. The results are views into text and must
// not outlive it; parseLine copies what it keeps.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  size_t start = 0;
  while (start < text.size()) {
    size_t begin = text.find_first_not_of(" \t", start);
    if (begin == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t", begin);
    found.push_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    start = end == std::string_view::npos ? text.size() : end;
  }
  return found;
}

struct Shape {
  std::string_view word;
  Verb verb;
  const char* usage;
  size_t least;  // words after the command
  size_t most;
};

// The size must match the number of rows. The key row stands for three verbs; parseLine picks
// among them by the argument.
constexpr std::array<Shape, 18> kShapes = {{
    {"wait", Verb::Wait, "wait MS", 1, 1},
    {"frames", Verb::Frames, "frames N", 1, 1},
    {"tap", Verb::Tap, "tap PATH", 1, 1},
    {"tap-at", Verb::TapAt, "tap-at X Y", 2, 2},
    {"hover", Verb::Hover, "hover PATH", 1, 1},
    {"hover-at", Verb::HoverAt, "hover-at X Y", 2, 2},
    {"key", Verb::KeyBack, "key back|other|1|2|3|4|h|enter|space|tab|shift-tab|up|down|left|right",
     1, 1},
    {"background", Verb::Background, "background", 0, 0},
    {"foreground", Verb::Foreground, "foreground", 0, 0},
    {"random", Verb::Random, "random R ...", 1, 1000},
    {"show", Verb::Show, "show PATH", 1, 1},
    {"state", Verb::State, "state", 0, 0},
    {"store", Verb::Store, "store", 0, 0},
    {"handlers", Verb::Handlers, "handlers PATH EVENT", 2, 2},
    {"screen", Verb::Screen, "screen", 0, 0},
    {"settings", Verb::Settings, "settings", 0, 0},
    {"focus", Verb::Focus, "focus", 0, 0},
    {"sweep", Verb::Sweep, "sweep", 0, 0},
}};

Failure fault(int line, const std::string& what) {
  return Failure{"line " + std::to_string(line) + ": " + what};
}

}  // namespace

Expected<std::optional<Command>> parseLine(std::string_view text, int line) {
  // A carriage return is no separator for words, so without this "state" from a file with Windows
  // line ends would be an unknown command.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::vector<std::string_view> parts = words(text);
  // A # starts a comment only at the head of a line; later it is a word like others, so "tap a #
  // b" fails with the usage text.
  if (parts.empty() || parts[0][0] == '#') return std::optional<Command>{};
  const Shape* shape = nullptr;
  for (const Shape& candidate : kShapes) {
    if (candidate.word == parts[0]) shape = &candidate;
  }
  if (!shape) return fault(line, "unknown command '" + std::string(parts[0]) + "'");
  size_t given = parts.size() - 1;
  // Also guards the reads of parts[1] and parts[2] below, which rest on each row's least count.
  if (given < shape->least || given > shape->most) {
    return fault(line, std::string("expected: ") + shape->usage);
  }
  Command command;
  command.verb = shape->verb;
  command.line = line;
  switch (shape->verb) {
    case Verb::Wait:
    case Verb::Frames: {
      int64_t most = shape->verb == Verb::Wait ? kLongestWaitMs : kMostFrames;
      std::optional<int64_t> amount = parseWhole(parts[1], 0, most);
      if (!amount) {
        return fault(line, "'" + std::string(parts[1]) + "' is not a whole number from 0 to " +
                               std::to_string(most));
      }
      command.amount = *amount;
      break;
    }
    case Verb::TapAt:
    case Verb::HoverAt: {
      std::optional<double> x = parseReal(parts[1]);
      std::optional<double> y = parseReal(parts[2]);
      if (!x || !y) return fault(line, "expected two numbers: " + std::string(shape->usage));
      command.x = *x;
      command.y = *y;
      break;
    }
    // The verb is already KeyBack, so "back" passes through the tests unchanged. A play key keeps
    // its name in path, for the runner to turn into a key.
    case Verb::KeyBack:
      if (parts[1] == "other") {
        command.verb = Verb::KeyOther;
      } else if (std::find(std::begin(kPlayKeys), std::end(kPlayKeys), parts[1]) !=
                 std::end(kPlayKeys)) {
        command.verb = Verb::KeyPlay;
        command.path = std::string(parts[1]);
      } else if (parts[1] != "back") {
        return fault(line, "unknown key '" + std::string(parts[1]) +
                               "': back, other, 1 to 4, h, enter, space, tab, shift-tab, up, "
                               "down, left or right");
      }
      break;
    case Verb::Random:
      for (size_t i = 1; i < parts.size(); ++i) {
        std::optional<double> r = parseReal(parts[i]);
        // Zero is allowed and 1 is not. One bad number fails the whole line, so "random 0.25 1"
        // queues nothing.
        if (!r || *r < 0 || *r >= 1) {
          return fault(line, "'" + std::string(parts[i]) + "' is not a real in [0, 1)");
        }
        command.reals.push_back(*r);
      }
      break;
    // The event name is not checked here, since which events exist depends on the target; the
    // runner decides that.
    case Verb::Handlers:
      command.path = std::string(parts[1]);
      command.event = std::string(parts[2]);
      break;
    case Verb::Tap:
    case Verb::Hover:
    case Verb::Show:
      command.path = std::string(parts[1]);
      break;
    default:
      break;
  }
  // The inner optional is set, which tells a command apart from the empty one returned for blank
  // lines and comments.
  return std::optional<Command>{command};
}

}  // namespace zarvella::sim
