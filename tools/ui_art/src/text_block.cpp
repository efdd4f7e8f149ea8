/*
 * Draws wrapped text centred vertically in a box. The font is set on the context first, because
 * wrapping and alignment both measure with whatever font is current there. The lines are then
 * drawn downwards, one font height apart, with nothing clipped or shrunk to fit.
 */
#include "text_block.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "colour.hpp"

namespace zarvella::ui_art {

namespace {

double advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Fills lines word by word; a word wider than the box stands on a line of its own.
std::vector<std::string> wrapLines(cairo_t* cr, std::string_view text, double width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs{std::string(text)};
  std::string paragraph;
  // Line breaks in the text are kept, while runs of spaces within a paragraph shrink to one.
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
      std::string longer = line.empty() ? word : line + " " + word;
      // The check for an empty line stops a word that is too wide from pushing a blank line ahead
      // of itself.
      if (!line.empty() && advance(cr, longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // Also runs for an empty paragraph, so a blank line in the text keeps its height.
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void drawTextBlock(cairo_t* cr, Box box, std::string_view text, const TextStyle& style,
                   double alpha) {
  // Ensures at least one line below; with none, lines.size() - 1 would wrap round to a huge
  // number.
  if (text.empty()) return;
  SavedState saved(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.fontSize);
  Colour colour = parseHexColour(style.color).value_or(Colour{1, 1, 1, 1});
  setSource(cr, withAlpha(colour, alpha));
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  std::vector<std::string> lines = wrapLines(cr, text, box.w);
  // Three lines with height 20, ascent 15 and descent 4 make 59; in a box 100 high the first
  // baseline is 20.5 + 15 = 35.5 down. A block taller than the box sticks out equally above and
  // below.
  double block = (lines.size() - 1) * font.height + font.ascent + font.descent;
  double baseline = box.y + (box.h - block) / 2 + font.ascent;
  for (const std::string& line : lines) {
    double width = advance(cr, line);
    double x = box.x;
    // Values other than center and right leave the line at the left edge.
    if (style.align == "center") x += (box.w - width) / 2;
    if (style.align == "right") x += box.w - width;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, line.c_str());
    baseline += font.height;
  }
}

}  // namespace zarvella::ui_art
