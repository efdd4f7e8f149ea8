/*
 * Paints what lies behind the car, back to front: sky, scenery, then ground, or a studio in place
 * of all three.
 */
#include "background.hpp"

#include "scenery.hpp"

namespace zarvella::art {

void draw_background(cairo_t* cr, const Backdrop& backdrop, int picture) {
  // The seed depends on the picture number and the scene alone: picture 2 gives 15838 plus the
  // scene's value.
  SceneRng rng(static_cast<std::uint64_t>(picture) * 7919u +
               static_cast<std::uint64_t>(backdrop.scene));
  cairo_save(cr);
  if (backdrop.scene == Scene::Studio) {
    draw_studio(cr, backdrop);
  } else {
    draw_sky(cr, backdrop, rng);
    draw_scenery(cr, backdrop, rng);
    draw_ground(cr, backdrop, rng);
  }
  cairo_restore(cr);
}

}  // namespace zarvella::art
