#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "renderer.hpp"
#include "zarvella/art/lookalike.hpp"

namespace zarvella::art3d {

struct RenderSetOptions {
  RendererKind renderer = RendererKind::PovRay;
  int jobs = 1;                 // cars rendered at once, one thread each
  std::filesystem::path cache;  // rendered pictures by key; empty: no cache
  std::vector<int> only;        // these pictures alone; empty: all
};

struct RenderSetReport {
  // Pictures whose car is not of its recipe's proportions, with what is wrong (those from the
  // cache too: the check's verdict is kept with the picture).
  std::vector<std::pair<int, std::string>> proportionFaults;
  // Every pair of different cars by how alike their rendered outlines are, most alike first;
  // only after a whole set.
  std::vector<art::LookalikePair> lookalikes;
  std::vector<art::Silhouette> outlines;  // one per recipe, in picture order; after a whole set
  int rendered = 0;
  int fromCache = 0;
  double seconds = 0.0;
};

// Writes OUTDIR/car-NNN.png for every recipe, taking a picture from the cache when its recipe,
// the renderer and the body builder are unchanged, and rendering the others.
RenderSetReport render_set(const std::filesystem::path& recipes, const std::filesystem::path& out,
                           const RenderSetOptions& options);

}  // namespace zarvella::art3d
