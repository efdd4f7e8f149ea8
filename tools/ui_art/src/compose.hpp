#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "seam/expected.hpp"

namespace zarvella::ui_art {

// What a review shot changes on the screen as its layout stands. Each NAME is an element's name,
// or the end of its path of names ("greatJob/poze").
struct ComposeOptions {
  std::vector<std::string> show;                           // hidden ones to show
  std::vector<std::pair<std::string, std::string>> texts;  // a text for a text field
  std::vector<std::pair<std::string, std::pair<double, double>>>
      places;                                          // a new place in its parent
  std::vector<std::pair<std::string, int>> pictures;   // another picture than 1
  std::vector<std::pair<std::string, double>> alphas;  // another opacity
  std::string backdrop;  // a PNG shot to lay the screen over, as a dialog over the game
};

struct ComposeReport {
  int drawn = 0;                     // elements that put pictures or text on the shot
  std::vector<std::string> missing;  // pictures the asset folder lacks
};

// Draws a screen as the game shows it: elements in file order, each child over its parent,
// placed within its parent, with its picture from the asset folder and its text.
Expected<ComposeReport> composeScreen(const std::filesystem::path& layoutFile,
                                      const std::filesystem::path& assetFolder,
                                      const std::filesystem::path& output,
                                      const ComposeOptions& options);

}  // namespace zarvella::ui_art
