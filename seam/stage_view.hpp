#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zarvella {

struct TextStyle {
  double fontSize = 24;
  bool bold = false;
  std::string color = "#ffffff";
  std::string align = "left";  // left, center or right
  // One line that shrinks until it fits its box, for names that must never wrap or be clipped.
  bool fit = false;
};

// Where an element stands and how opaque it is: what a tween moves and fades.
struct Placement {
  double x = 0;  // in the parent's coordinates, in laid-out stage units
  double y = 0;
  double alpha = 1;
};

// One shown element as a platform draws it, in stage units, its parents' places and opacities
// already applied.
struct DrawnElement {
  const void* identity;  // the same while the element lives, for telling frames apart
  double x;
  double y;
  double width;  // 0 where the element has no area of its own
  double height;
  double alpha;
  bool isText;
  std::string_view art;  // the pictures' name, empty for none
  int picture;           // from 1
  std::string_view text;
  const TextStyle* style;  // with isText
};

// What the stage shows, read-only: the only thing a platform knows of the game's screens.
struct StageSize {
  double width;
  double height;
};

class StageView {
 public:
  // The laid-out stage's size in stage units, that of the screen that shows.
  virtual StageSize stageSize() const = 0;
  // Calls draw for every shown element, bottom first, each before its children.
  virtual void forEachShown(const std::function<void(const DrawnElement&)>& draw) const = 0;

 protected:
  ~StageView() = default;
};

}  // namespace zarvella
