/*
 * Finds out which pictures a folder of layouts asks for. readLayoutFolder lists, sorts and parses
 * the files, and collectArts then walks their node trees with a single ArtCollector, so a clash
 * between two files is caught like one inside a file. The first failure ends either step and is
 * returned in place of a partial list. The sorted file order decides the order of the arts and
 * which place counts as the first.
 */
#include "art_list.hpp"

#include <algorithm>
#include <cmath>

#include "seam/number_text.hpp"
#include "file_text.hpp"

namespace zarvella::ui_art {

namespace {

std::string describe(const ScreenArt& art) {
  return formatNumber(art.width) + "x" + formatNumber(art.height) + " with " +
         std::to_string(art.pictures) + (art.pictures == 1 ? " picture" : " pictures");
}

class ArtCollector {
 public:
  // Goes depth first, a node before its children, and returns nothing when all is well. A failure
  // in a child passes straight up and ends the walk.
  std::optional<Failure> visit(const std::string& fileName, const LayoutNode& node) {
    // Skips only this node's own art; its children are still visited.
    if (!node.art.empty() && node.art != kCarArt) {
      ScreenArt art{node.art, node.width, node.height, node.pictures,
                    fileName + ":" + std::to_string(node.line)};
      if (auto failure = add(std::move(art))) return failure;
    }
    for (const LayoutNode& child : node.children) {
      if (auto failure = visit(fileName, child)) return failure;
    }
    return std::nullopt;
  }

  // One entry for each name, in the order first met; add keeps it free of duplicates.
  std::vector<ScreenArt> arts;

 private:
  std::optional<Failure> add(ScreenArt art) {
    // Comes before the lookup, so a known art repeated with a bad size gets this message and not
    // the one about differing sizes.
    if (art.width <= 0 || art.height <= 0) {
      return Failure{art.place + ": field 'size': art '" + art.name +
                     "' needs a size above 0 to be drawn"};
    }
    auto same = std::find_if(arts.begin(), arts.end(),
                             [&](const ScreenArt& known) { return known.name == art.name; });
    if (same == arts.end()) {
      arts.push_back(std::move(art));
      return std::nullopt;
    }
    // Sizes are compared exactly, before rounding: widths of 64.2 and 64.5 clash although both
    // come to 65 pixels.
    bool agrees =
        same->width == art.width && same->height == art.height && same->pictures == art.pictures;
    if (agrees) return std::nullopt;
    return Failure{"art '" + art.name + "' is " + describe(*same) + " at " + same->place + " but " +
                   describe(art) + " at " + art.place +
                   "; one art has one size and one picture count"};
  }
};

}  // namespace

// Rounds up so that a fractional size isn't cut off: 64.2 needs 65 pixels.
int ScreenArt::pixelWidth() const {
  return static_cast<int>(std::ceil(width));
}

int ScreenArt::pixelHeight() const {
  return static_cast<int>(std::ceil(height));
}

Expected<std::vector<LayoutFile>> readLayoutFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> paths;
  // A folder that can't be opened sets error and gives an empty range, so the check after the loop
  // reports it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".layout") paths.push_back(entry.path());
  }
  if (error)
    return Failure{folder.string() + ": cannot list the layout folder: " + error.message()};
  if (paths.empty()) return Failure{folder.string() + ": holds no .layout file"};
  // Directory order is unspecified; sorting gives the same result on each machine.
  std::sort(paths.begin(), paths.end());
  std::vector<LayoutFile> layouts;
  for (const auto& path : paths) {
    auto text = readFileText(path);
    if (!text) return Failure{text.error()};
    std::string fileName = path.filename().string();
    auto top = parseLayout(fileName, *text);
    if (!top) return Failure{top.error()};
    layouts.push_back({fileName, std::move(*top)});
  }
  return layouts;
}

Expected<std::vector<ScreenArt>> collectArts(const std::vector<LayoutFile>& layouts) {
  ArtCollector collector;
  for (const LayoutFile& layout : layouts) {
    if (auto failure = collector.visit(layout.fileName, layout.top)) return *failure;
  }
  // A member isn't moved on return by itself; without std::move the list would be copied.
  return std::move(collector.arts);
}

}  // namespace zarvella::ui_art
