/*
 * Lowers a line's font size step by step, measuring its width each time.
 */
#include "platform/text_fit.hpp"

#include <algorithm>

namespace zarvella {

double fittedFontSize(std::string_view text, const TextStyle& style, double width, double height,
                      const LineMeasure& measure) {
  double size = std::min(style.fontSize, height / kLineHeight);
  double smallest = style.fontSize * kSmallestShare;
  while (size > smallest && measure(text, size, style.bold) > width) size -= 0.5;
  // The floor wins over the height: fontSize 20 in a height of 9.36 starts at 8 but returns 10.
  return std::max(size, smallest);
}

}  // namespace zarvella
