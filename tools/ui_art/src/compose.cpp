/*
 * Draws a layout into one PNG. composeScreen reads and parses the layout, makes a black surface,
 * lays the optional backdrop on it, then lets Composer walk the element tree and writes the
 * surface out. The walk carries position, opacity and the path of names down from parent to child,
 * and the path is what the options are matched against. Composer also keeps the loaded pictures
 * and the report, which composeScreen returns only once the PNG is written.
 */
#include "compose.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "canvas.hpp"
#include "core/layout.hpp"
#include "file_text.hpp"
#include "picture.hpp"
#include "text_block.hpp"

namespace zarvella::ui_art {

namespace {

namespace fs = std::filesystem;

// The slash keeps a match to whole names: "poze" and "greatJob/poze" both fit the path
// "screen/greatJob/poze", but "oze" does not. A bare name fits every element that bears it.
bool names(const std::string& wanted, const std::string& name, const std::string& path) {
  if (wanted == name || wanted == path) return true;
  return path.size() > wanted.size() && path.ends_with("/" + wanted);
}

// The last match in the list wins, even over a longer path given earlier. The result points into
// the list, or is null when no entry fits.
template <typename Value>
const Value* optionFor(const std::vector<std::pair<std::string, Value>>& list,
                       const std::string& name, const std::string& path) {
  const Value* found = nullptr;
  for (const auto& [wanted, value] : list) {
    if (names(wanted, name, path)) found = &value;
  }
  return found;
}

class Composer {
 public:
  // The options are held by reference and must outlive the Composer; the asset path is its own
  // copy.
  Composer(cairo_t* cr, fs::path assets, const ComposeOptions& options)
      : cr_(cr), assets_(std::move(assets)), options_(options) {}

  void draw(const LayoutNode& node, double parentX, double parentY, double parentAlpha,
            const std::string& parentPath) {
    std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // A hidden element returns before its children are reached, so showing a child has no effect
    // unless its hidden parents are shown too.
    if (!node.visible && !shown(node.name, path)) return;
    double x = node.x;
    double y = node.y;
    // The new place replaces both layout coordinates and still counts from the parent's corner.
    if (auto place = optionFor(options_.places, node.name, path)) std::tie(x, y) = *place;
    double alpha = node.alpha;
    if (auto own = optionFor(options_.alphas, node.name, path)) alpha = *own;
    // An option replaces only the element's own opacity; the parent's still applies, so 0.5 under
    // a parent at 0.5 draws at 0.25.
    alpha *= parentAlpha;
    Box box{parentX + x, parentY + y, node.width, node.height};
    // The order makes the stacking: picture, then text over it, then children over both, later
    // siblings on top.
    if (!node.art.empty()) drawArt(node, path, box, alpha);
    if (node.kind == ElementKind::TextField) drawText(node, path, box, alpha);
    for (const LayoutNode& child : node.children) draw(child, box.x, box.y, alpha, path);
  }

  ComposeReport report;

 private:
  bool shown(const std::string& name, const std::string& path) const {
    return std::any_of(options_.show.begin(), options_.show.end(),
                       [&](const std::string& wanted) { return names(wanted, name, path); });
  }

  void drawArt(const LayoutNode& node, const std::string& path, Box box, double alpha) {
    int picture = 1;
    if (auto chosen = optionFor(options_.pictures, node.name, path)) picture = *chosen;
    cairo_surface_t* image = load(pictureFileName(node.art, picture));
    if (!image) return;
    // The translate and scale below are meant for this picture alone, as the boxes of later
    // elements are in screen coordinates.
    SavedState saved(cr_);
    cairo_translate(cr_, box.x, box.y);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    // A picture drawn for a smaller place (the car on the result panel) is scaled into it.
    if (box.w > 0 && box.h > 0 && (width != std::ceil(box.w) || height != std::ceil(box.h))) {
      cairo_scale(cr_, box.w / width, box.h / height);
    }
    cairo_set_source_surface(cr_, image, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    ++report.drawn;
  }

  void drawText(const LayoutNode& node, const std::string& path, Box box, double alpha) {
    std::string text = node.text;
    // An empty text from the options also replaces the layout's text, which leaves the field blank
    // and uncounted.
    if (auto own = optionFor(options_.texts, node.name, path)) text = *own;
    if (text.empty()) return;
    drawTextBlock(cr_, box, text, node.style, alpha);
    ++report.drawn;
  }

  cairo_surface_t* load(const std::string& fileName) {
    // A picture that failed to load is kept as a null entry, so it is tried once and listed once
    // in the report however many elements use it.
    auto known = images_.find(fileName);
    if (known != images_.end()) return known->second.get();
    Surface image(cairo_image_surface_create_from_png((assets_ / fileName).string().c_str()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
      report.missing.push_back(fileName);
      image.reset();
    }
    // The map owns the surface; callers only borrow the pointer.
    return images_.emplace(fileName, std::move(image)).first->second.get();
  }

  cairo_t* cr_;
  fs::path assets_;
  const ComposeOptions& options_;
  std::map<std::string, Surface> images_;
};

}  // namespace

Expected<ComposeReport> composeScreen(const fs::path& layoutFile, const fs::path& assetFolder,
                                      const fs::path& output, const ComposeOptions& options) {
  auto text = readFileText(layoutFile);
  if (!text) return Failure{text.error()};
  auto top = parseLayout(layoutFile.filename().string(), *text);
  if (!top) return Failure{top.error()};
  // A layout without a size of its own gets 800 by 1280. A fractional size is rounded up so that
  // the last part of a pixel is not cut off.
  int width = top->width > 0 ? static_cast<int>(std::ceil(top->width)) : 800;
  int height = top->height > 0 ? static_cast<int>(std::ceil(top->height)) : 1280;
  Surface surface = makeSurface(width, height);
  Context cr = makeContext(surface.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  if (!options.backdrop.empty()) {
    Surface under(cairo_image_surface_create_from_png(options.backdrop.c_str()));
    if (cairo_surface_status(under.get()) != CAIRO_STATUS_SUCCESS) {
      return Failure{options.backdrop + ": not a readable PNG picture"};
    }
    // The backdrop is placed at the top left without scaling; where it is smaller or transparent,
    // the black stays visible.
    cairo_set_source_surface(cr.get(), under.get(), 0, 0);
    cairo_paint(cr.get());
  }
  Composer composer(cr.get(), assetFolder, options);
  composer.draw(*top, 0, 0, 1, "");
  if (cairo_surface_write_to_png(surface.get(), output.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    return Failure{output.string() + ": cannot be written"};
  }
  return composer.report;
}

}  // namespace zarvella::ui_art
