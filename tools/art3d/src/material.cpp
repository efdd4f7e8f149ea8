/*
 * Turns finishes into indices in one growing list of materials, which the mesh's triangles then
 * carry. Named finishes and lens colours both end in of(Material), the one place here that adds an
 * entry, so equal materials share an index.
 */
#include "material.hpp"

#include <algorithm>

namespace zarvella::art3d {

namespace {

// Splits 0xRRGGBB into parts from 0 to 1: 0x1c1d1f has a red of 28 / 255, about 0.11.
art::Colour hex(unsigned v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

art::Colour scaled(art::Colour c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}

}  // namespace

// The exact comparison is enough, since the same finish yields the same numbers each time. Indices
// have 16 bits, so the list must not pass 65536 entries.
std::uint16_t MaterialTable::of(Material material) {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    const Material& m = materials_[i];
    if (m.sheen == material.sheen && m.colour.r == material.colour.r &&
        m.colour.g == material.colour.g && m.colour.b == material.colour.b)
      return static_cast<std::uint16_t>(i);
  }
  materials_.push_back(material);
  return static_cast<std::uint16_t>(materials_.size() - 1);
}

std::uint16_t MaterialTable::of(const art::Finish& finish) {
  using art::Fill;
  switch (finish.fill) {
    case Fill::Paint:
      return of({recipe_.paint, Sheen::Paint});
    case Fill::Second:
      return of({recipe_.second, Sheen::Paint});
    case Fill::Shade:
      return of({scaled(recipe_.paint, 0.7), Sheen::Paint});
    case Fill::Highlight:
      return of({recipe_.paint, Sheen::Paint});
    case Fill::Dark:
      return of({hex(0x1c1d1f), Sheen::Matte});
    case Fill::Chrome:
      return of({hex(0xd8dde2), Sheen::Chrome});
    case Fill::Glass:
      return of({hex(0x141b24), Sheen::Glass});
    case Fill::Lamp:
      return of({hex(0xdfe6ec), Sheen::Lamp});
    case Fill::Tail:
      return of({hex(0xc0141c), Sheen::Lens});
    case Fill::Amber:
      return of({hex(0xf09a1c), Sheen::Lens});
    case Fill::Canvas:
      return of({hex(0x3a3834), Sheen::Matte});
    case Fill::Wood:
      return of({hex(0x7a4a28), Sheen::Satin});
    case Fill::Metal:
      return of({hex(0xa9adb1), Sheen::Satin});
    case Fill::Custom:
      return of({finish.custom, Sheen::Paint});
  }
  // Reached only by a value outside the cases above, which gets the body's paint.
  return of({recipe_.paint, Sheen::Paint});
}

std::uint16_t MaterialTable::of_lens(const art::Finish& finish) {
  const art::Colour c = finish.custom;
  const double lo = std::min({c.r, c.g, c.b});
  const double hi = std::max({c.r, c.g, c.b});
  // Bright and nearly grey means clear glass: 0.9, 0.88, 0.85 has a low of 0.85 and a spread of
  // 0.05 and becomes a lamp. A custom red fails the first test and gets the paint's sheen.
  if (finish.fill == art::Fill::Custom && lo > 0.78 && hi - lo < 0.16)
    return of({c, Sheen::Lamp});
  return of(finish);
}

}  // namespace zarvella::art3d
