/*
 * Compares the picture files in an assets folder with what the screen layouts say about them. Each
 * layout is read and parsed, and its tree of nodes is walked from the top; for every node with
 * art, each numbered picture is looked up and, if it is a PNG, decoded to see whether any pixel
 * shows. The result is held against the node's list of blank pictures. Faults collect in one list
 * passed down the walk, so a single problem does not hide later ones.
 */
#include "tools/content/picture_check.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/layout.hpp"

namespace zarvella {

namespace {

constexpr const char* kLayouts[] = {"boot", "titlescreen", "preloader",
                                    "game", "quit_dialog", "focus"};

// Unreadable is kept apart from Nothing so that a damaged file is not mistaken for a blank
// picture.
enum class Shows { Nothing, Something, Unreadable };

// Whether a PNG has any pixel that is not fully transparent.
Shows showsOf(const std::filesystem::path& file) {
  // Cairo returns a surface object even on failure, so success is learnt from its status, and the
  // object has to be destroyed on either path.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return Shows::Unreadable;
  }
  Shows shows = Shows::Nothing;
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    shows = Shows::Something;  // no alpha channel: every pixel shows
  } else {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height && shows == Shows::Nothing; ++y) {
      // Rows are found by the stride in bytes, since cairo may pad a row beyond width * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      for (int x = 0; x < width; ++x) {
        // An ARGB32 pixel is a native 32-bit number with alpha in its top eight bits: 0x01000000
        // gives 1 and shows, while 0 does not.
        if (row[x] >> 24) {
          shows = Shows::Something;
          break;
        }
      }
    }
  }
  cairo_surface_destroy(surface);
  return shows;
}

// Pads to three digits, so "car" and 7 give "car-007".
std::string pictureName(const std::string& art, int picture) {
  char number[16];
  std::snprintf(number, sizeof number, "-%03d", picture);
  return art + number;
}

void checkNode(const LayoutNode& node, const std::string& file, const std::filesystem::path& assets,
               std::vector<std::string>& faults) {
  if (!node.art.empty()) {
    std::string where = file + ":" + std::to_string(node.line) + ": ";
    for (int picture = 1; picture <= node.pictures; ++picture) {
      std::string name = pictureName(node.art, picture);
      // The binary search needs node.blank in ascending order.
      bool blank = std::binary_search(node.blank.begin(), node.blank.end(), picture);
      std::filesystem::path png = assets / (name + ".png");
      if (!std::filesystem::exists(png)) {
        // A photograph counts only when there is no PNG of that name. It stands in for the
        // picture, but it contradicts a blank entry.
        bool photo = std::filesystem::exists(assets / (name + ".jpg")) ||
                     std::filesystem::exists(assets / (name + ".jpeg"));
        if (!photo)
          faults.push_back(where + "field 'art': " + name + " is missing from " + assets.string());
        if (photo && blank)
          faults.push_back(where + "field 'blank': " + name +
                           " is a photograph, which always shows something");
        continue;
      }
      Shows shows = showsOf(png);
      if (shows == Shows::Unreadable) {
        faults.push_back(where + "field 'art': " + png.string() + " cannot be read as a PNG");
      } else if (blank && shows == Shows::Something) {
        faults.push_back(where + "field 'blank': picture " + std::to_string(picture) + " of " +
                         node.art + " shows something (" + png.filename().string() + ")");
      } else if (!blank && shows == Shows::Nothing) {
        faults.push_back(where + "field 'blank': picture " + std::to_string(picture) + " of " +
                         node.art + " shows nothing; name it in blank= so that it takes no tap");
      }
    }
  }
  // Outside the test for art, because a node without a picture can still have children with one.
  for (const LayoutNode& child : node.children) checkNode(child, file, assets, faults);
}

}  // namespace

std::vector<std::string> checkPictures(const std::filesystem::path& contentFolder,
                                       const std::filesystem::path& assetsFolder) {
  std::vector<std::string> faults;
  for (const char* layout : kLayouts) {
    std::string file = std::string("content/layout/") + layout + ".layout";
    // Opened under the folder given, while the faults name the file by its content/layout path.
    std::ifstream in(contentFolder / "layout" / (std::string(layout) + ".layout"));
    if (!in) {
      faults.push_back(file + ": cannot be read");
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    Expected<LayoutNode> top = parseLayout(file, text.str());
    if (!top) {
      faults.push_back(top.error());
      continue;
    }
    checkNode(*top, file, assetsFolder, faults);
  }
  return faults;
}

}  // namespace zarvella
