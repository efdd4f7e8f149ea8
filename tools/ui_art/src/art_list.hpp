#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "seam/expected.hpp"
#include "core/layout.hpp"

namespace zarvella::ui_art {

// The car pictures are drawn by their own tool; every other art a layout names is drawn here.
constexpr std::string_view kCarArt = "car";

struct LayoutFile {
  std::string fileName;
  LayoutNode top;
};

// One art the screens show, with the size and picture count every element of it agrees on.
struct ScreenArt {
  std::string name;
  double width = 0;
  double height = 0;
  int pictures = 1;
  std::string place;  // file:line of the first element that names it

  int pixelWidth() const;
  int pixelHeight() const;
};

// Every *.layout of the folder, by file name.
Expected<std::vector<LayoutFile>> readLayoutFolder(const std::filesystem::path& folder);

// The arts the layouts name, in the order they first appear. An art named twice with another
// size or picture count fails, naming both places.
Expected<std::vector<ScreenArt>> collectArts(const std::vector<LayoutFile>& layouts);

}  // namespace zarvella::ui_art
