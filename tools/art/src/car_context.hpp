#pragma once

#include <cairo.h>

#include "geometry.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

struct Palette {
    Colour body;
    Colour upper;    // roof and pillars (two-tone roof, soft top)
    Colour fender;
    Colour trim;     // rubber, black plastic, window surrounds
    Colour chrome;
    Colour glassTop;
    Colour glassBottom;
};

// Everything a drawing step needs. The cairo user space is in metres with y
// up (see CarGeometry); pixel is one device pixel in metres, for hairlines.
struct CarContext {
    cairo_t* cr;
    const CarRecipe& recipe;
    const CarGeometry& g;
    Palette palette;
    double pixel;
};

Palette make_palette(const CarRecipe& recipe);

// Paths shared by several steps.
void outline_path(const CarContext& c);
void clip_to_body(const CarContext& c);          // body without the arch cut-outs
void clip_to_painted_body(const CarContext& c);  // body with arch cut-outs
cairo_pattern_t* make_paint_pattern(const CarContext& c, Colour colour);
void fill_with_paint(const CarContext& c, Colour colour);

}  // namespace zarvella::art
