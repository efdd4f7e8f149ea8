#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/element.hpp"
#include "seam/expected.hpp"

namespace zarvella {

// One element as the screen layout lays it out.
struct LayoutNode {
  std::string name;
  ElementKind kind = ElementKind::Group;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  int pictures = 1;
  int stopAt = 0;          // a picture the clip stops on when it arrives there, 0 for none
  std::vector<int> blank;  // pictures that show nothing (a mark's last), in ascending order
  bool visible = true;
  bool pointerInput = true;
  double alpha = 1;
  std::string text;
  std::string art;
  std::string clipClass;
  TextStyle style;
  int line = 0;  // where it stands in its file
  std::vector<LayoutNode> children;
};

// The node at a path of names below the top, joined by '/', or nullptr.
const LayoutNode* findLayoutNode(const LayoutNode& top, std::string_view path);

// Reads one layout file: one element a line, children indented by two blanks under their parent,
// the first line the top element. Fails with the file, line and field of the first fault.
Expected<LayoutNode> parseLayout(std::string_view fileName, std::string_view text);

}  // namespace zarvella
