/*
 * Builds a number's triangles from polylines. digit() gives each character's lines in a unit box
 * with y upward; race_number scales them, moves them to their place in the row and passes each
 * line to stroke(), whose triangles are gathered into one list.
 */
#include "race_number.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace zarvella::art3d {

namespace {

using Line = std::vector<art::Point>;

// An oval of the digit box, for the 0 and the 8's loops.
Line oval(double cx, double cy, double rx, double ry) {
  Line out;
  // The 25th point falls at a full turn, back on the first, which closes the ring.
  for (int i = 0; i <= 24; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 24;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return out;
}

// Each digit in a box 1 tall and 0.6 wide, centred on the origin.
std::vector<Line> digit(char d) {
  switch (d) {
    case '0':
      return {oval(0.0, 0.0, 0.27, 0.48)};
    case '1':
      return {{{-0.14, 0.32}, {0.04, 0.5}, {0.04, -0.5}}};
    case '2':
      return {{{-0.27, 0.3},
               {-0.12, 0.47},
               {0.08, 0.5},
               {0.25, 0.38},
               {0.26, 0.16},
               {-0.28, -0.48},
               {0.3, -0.48}}};
    case '3':
      return {{{-0.27, 0.42},
               {0.0, 0.5},
               {0.23, 0.4},
               {0.24, 0.14},
               {-0.04, 0.03},
               {0.26, -0.1},
               {0.26, -0.38},
               {0.0, -0.5},
               {-0.28, -0.4}}};
    case '4':
      // One unbroken line: up the stem, down the slope to the left, then right across the stem.
      return {{{0.14, -0.5}, {0.14, 0.5}, {-0.3, -0.18}, {0.32, -0.18}}};
    case '5':
      return {{{0.27, 0.48},
               {-0.2, 0.48},
               {-0.25, 0.06},
               {0.06, 0.1},
               {0.26, -0.06},
               {0.26, -0.36},
               {0.04, -0.5},
               {-0.28, -0.42}}};
    case '6':
      return {{{0.24, 0.44},
               {0.02, 0.5},
               {-0.22, 0.32},
               {-0.27, -0.28},
               {-0.1, -0.49},
               {0.14, -0.49},
               {0.27, -0.3},
               {0.27, -0.1},
               {0.1, 0.04},
               {-0.14, 0.02},
               {-0.27, -0.14}}};
    case '7':
      return {{{-0.3, 0.48}, {0.3, 0.48}, {-0.06, -0.5}}};
    case '8':
      // The upper loop's bottom, 0.25 - 0.23, and the lower loop's top, -0.24 + 0.26, both lie at
      // 0.02, so the loops touch.
      return {oval(0.0, 0.25, 0.22, 0.23), oval(0.0, -0.24, 0.27, 0.26)};
    case '9': {
      std::vector<Line> six = digit('6');
      // A 9 is the 6 given half a turn, so both coordinates change sign: (0.24, 0.44) becomes
      // (-0.24, -0.44). Changing one alone would mirror the digit instead.
      for (Line& line : six)
        for (art::Point& p : line) p = {-p.x, -p.y};
      return six;
    }
    default:
      // A character without a shape, such as a minus sign, draws nothing but still takes up a
      // place in the row.
      return {};
  }
}

}  // namespace

std::vector<Triangle2> race_number(int number, double cx, double cy, double height) {
  const std::string text = std::to_string(number);
  // Boxes 0.6 of the height wide, set 0.78 apart, leave 0.18 of the height between neighbours.
  const double advance = height * 0.78;
  const double stroke_width = height * 0.15;
  std::vector<Triangle2> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Places are counted from the middle of the row: with two digits, height 1 and cx 0 they stand
    // at -0.39 and 0.39, and a single digit stands at cx itself.
    const double x0 = cx + (static_cast<double>(i) - (text.size() - 1) / 2.0) * advance;
    for (const Line& line : digit(text[i])) {
      Line placed;
      for (const art::Point& p : line) placed.push_back({x0 + p.x * height, cy + p.y * height});
      const auto strip = stroke(placed, stroke_width, 0.03);
      out.insert(out.end(), strip.begin(), strip.end());
    }
  }
  return out;
}

}  // namespace zarvella::art3d
