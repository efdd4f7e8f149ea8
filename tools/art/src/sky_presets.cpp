/*
 * Looks up fixed colours for a kind of sky or scene. Both functions are plain switches without
 * state.
 */
#include "sky_presets.hpp"

#include "colour.hpp"

namespace zarvella::art {

SkyColours sky_preset(Sky sky) {
  switch (sky) {
    case Sky::Morning:
      return {rgb(0x6fa3d8), rgb(0xf8e2c4)};
    case Sky::Sunset:
      return {rgb(0x3c3f7e), rgb(0xf5a35f)};
    case Sky::Dusk:
      return {rgb(0x1f2c55), rgb(0xc9837a)};
    case Sky::Overcast:
      return {rgb(0x8f9aa6), rgb(0xd9dde1)};
    // Day leaves the switch for the final return, which also serves values outside the enum.
    case Sky::Day:
      break;
  }
  return {rgb(0x3d7fd0), rgb(0xc4e3f6)};
}

Colour ground_preset(Scene scene) {
  switch (scene) {
    case Scene::Studio:
      return rgb(0xd6d8db);
    case Scene::City:
      return rgb(0x8e9096);
    case Scene::Coast:
      return rgb(0xe2cf9f);
    case Scene::Desert:
      return rgb(0xd9a86a);
    case Scene::Track:
      return rgb(0x5f8d46);
    case Scene::Snow:
      return rgb(0xeef3f8);
    case Scene::Mountains:
      return rgb(0x6f9a4c);
    case Scene::Forest:
      return rgb(0x4f7f3a);
    // Hills share the final return in the same way, so a new scene without a case gets their
    // green.
    case Scene::Hills:
      break;
  }
  return rgb(0x79a84f);
}

}  // namespace zarvella::art
