#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvella::ui_art::testing {

// A folder of its own under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// The shipped content folder (layouts, recipe).
std::filesystem::path contentFolder();

// A picture file's pixels as straight RGBA bytes, row by row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::basic_string<unsigned char> rgba;

  unsigned char alpha(int x, int y) const { return rgba[(y * width + x) * 4 + 3]; }
  unsigned char red(int x, int y) const { return rgba[(y * width + x) * 4]; }
  unsigned char green(int x, int y) const { return rgba[(y * width + x) * 4 + 1]; }
  unsigned char blue(int x, int y) const { return rgba[(y * width + x) * 4 + 2]; }
};

Pixels readPixels(const std::filesystem::path& png);
Pixels pixelsOf(cairo_surface_t* surface);
// A solid square picture, for asset folders.
void writeSolidPng(const std::filesystem::path& png, int width, int height, double r, double g,
                   double b);

}  // namespace zarvella::ui_art::testing
