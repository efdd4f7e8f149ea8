#pragma once

#include <functional>
#include <string_view>

#include "seam/stage_view.hpp"

namespace zarvella {

// The width of one line of text at a font size, as the platform's fonts draw it.
using LineMeasure = std::function<double(std::string_view text, double fontSize, bool bold)>;

// The height of a line, as a share of the font size (DejaVu's ascent and descent).
inline constexpr double kLineHeight = 1.17;
// A fitted line never shrinks below this share of its laid-out size: a longer text is cut at
// the end rather than drawn unreadably small.
inline constexpr double kSmallestShare = 0.5;

// The font size at which the text stands on one line inside width x height: the style's size
// where it fits, else the largest smaller size that does, in steps of half a unit.
double fittedFontSize(std::string_view text, const TextStyle& style, double width, double height,
                      const LineMeasure& measure);

}  // namespace zarvella
