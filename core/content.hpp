#pragma once

#include <string>
#include <vector>

#include "core/bank.hpp"
#include "seam/expected.hpp"
#include "core/layout.hpp"

namespace zarvella {

class ContentSource;

// The laid-out screens of the game and its quit dialog.
struct ScreenLayouts {
  LayoutNode boot;
  LayoutNode title;
  LayoutNode preloader;
  LayoutNode game;
  LayoutNode quitDialog;
  LayoutNode focus;  // the focus ring of key play
};

// Everything the game reads from its content folder at start-up.
struct GameContent {
  ScreenLayouts layouts;
  QuestionBank bank;
};

// Reads and checks the content; a broken file fails with its name, line and field.
Expected<GameContent> loadContent(ContentSource& source);

// Every fault of the content, for the content checker.
std::vector<std::string> contentFaults(ContentSource& source);

}  // namespace zarvella
