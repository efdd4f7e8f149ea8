#pragma once

#include <cairo.h>

#include <string_view>

#include "core/element.hpp"
#include "geometry.hpp"

namespace zarvella::ui_art {

// A text field as the game shows it: DejaVu Sans (bold if asked) at the field's font size,
// wrapped at word breaks to the box width, the block centred up and down in the box and each
// line aligned left, centre or right.
void drawTextBlock(cairo_t* cr, Box box, std::string_view text, const TextStyle& style,
                   double alpha);

}  // namespace zarvella::ui_art
