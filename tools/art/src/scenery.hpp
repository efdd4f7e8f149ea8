#pragma once

#include <cairo.h>

#include "scene_rng.hpp"
#include "zarvella/art/recipe.hpp"

// Pieces of the background, all in picture pixels (y down).
namespace zarvella::art {

void draw_sky(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng);
void draw_scenery(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng);
void draw_ground(cairo_t* cr, const Backdrop& backdrop, SceneRng& rng);
void draw_studio(cairo_t* cr, const Backdrop& backdrop);

// A filled ridge from the left edge to the right edge down to base_y.
void ridge_path(cairo_t* cr, double base_y, double height, double roughness, SceneRng& rng);

}  // namespace zarvella::art
