#pragma once

#include <cstdint>
#include <vector>

#include "zarvella/art/recipe.hpp"

namespace zarvella::art3d {

// How a surface answers light: the renderers turn each kind into their own finish.
enum class Sheen {
  Paint,   // lacquer: a clear coat that mirrors the sky at grazing angles
  Glass,   // dark tinted glass, mostly reflection
  Chrome,  // a mirror
  Lamp,    // a clear lens over a bright reflector
  Lens,    // a coloured lens (tail, indicator)
  Satin,   // unpainted metal, rims
  Matte,   // black plastic, grille openings, canvas
  Rubber,  // tyres
  Screen,  // an open car's windscreen: clear glass standing free
  Cabin,   // the inside seen through the windows: seats, trim, the lining
  Window,  // a window with the cabin behind it: tinted glass that lets it show
};

struct Material {
  art::Colour colour;  // as written in the recipe (sRGB)
  Sheen sheen = Sheen::Paint;
};

// The materials one car uses, each once; triangles name them by index.
class MaterialTable {
 public:
  explicit MaterialTable(const art::CarRecipe& recipe) : recipe_(recipe) {}

  std::uint16_t of(const art::Finish& finish);
  std::uint16_t of(Material material);
  // A round part on the car's face or tail: a pale, near-white colour of its own there is a
  // lamp's lens, which glows as the lamps do rather than read as grey paint in the shade.
  std::uint16_t of_lens(const art::Finish& finish);
  const std::vector<Material>& all() const { return materials_; }

 private:
  const art::CarRecipe& recipe_;
  std::vector<Material> materials_;
};

}  // namespace zarvella::art3d
