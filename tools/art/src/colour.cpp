#include "colour.hpp"

#include <algorithm>

namespace zarvella::art {

Colour rgb(unsigned hex)
{
    return {((hex >> 16) & 0xffu) / 255.0, ((hex >> 8) & 0xffu) / 255.0, (hex & 0xffu) / 255.0};
}

Colour mix(Colour a, Colour b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighter(Colour c, double t) { return mix(c, {1.0, 1.0, 1.0}, t); }

Colour darker(Colour c, double t) { return mix(c, {0.0, 0.0, 0.0}, t); }

double luminance(Colour c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

namespace {

int hex_digit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Colour> parse_hex_colour(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (char ch : text.substr(1)) {
        const int digit = hex_digit(ch);
        if (digit < 0) return std::nullopt;
        value = value * 16u + static_cast<unsigned>(digit);
    }
    return rgb(value);
}

void set_colour(cairo_t* cr, Colour c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void add_stop(cairo_pattern_t* pattern, double offset, Colour c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(offset, 0.0, 1.0), c.r, c.g, c.b, alpha);
}

}  // namespace zarvella::art
