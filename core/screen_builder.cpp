/*
 * Turns a laid-out node and its children into live elements, in two passes. The first copies the
 * layout's values and attaches the sink and picture actions; the second lets each element arrive
 * at its current picture, parents before children. Keeping them apart means that an action run on
 * arrival finds its clip's parents, siblings and children in place.
 */
#include "core/screen_builder.hpp"

#include <string_view>

namespace zarvella {

namespace {

// The clip classes whose pictures carry actions of the game.
struct ClassAction {
  std::string_view clipClass;
  int picture;
  ClipAction action;
};
constexpr ClassAction kClassActions[] = {
    {"Symbol1_1", 33, ClipAction::SplashDone},
    {"frame_LOADER_6", 1, ClipAction::PreloaderBuilt},
    {"Audio1_31", 1, ClipAction::MusicSetUp},
};

std::shared_ptr<Element> buildNode(const LayoutNode& layout, ClipActionSink* sink) {
  auto element = std::make_shared<Element>(layout.name, layout.kind, layout.pictures);
  element->x = layout.x;
  element->y = layout.y;
  element->width = layout.width;
  element->height = layout.height;
  element->visible = layout.visible;
  element->pointerInput = layout.pointerInput;
  element->alpha = layout.alpha;
  element->setText(layout.text);
  element->art = layout.art;
  element->blankPictures = layout.blank;
  element->clipClass = layout.clipClass;
  element->style = layout.style;
  element->setActionSink(sink);
  if (layout.stopAt > 0) element->addPictureAction(layout.stopAt, ClipAction::Stop);
  // Matching goes by clip class, not by element name, and does not end at the first match. A clip
  // of class Symbol1_1 gets SplashDone on picture 33, besides a stop if its layout asks for one.
  for (const ClassAction& entry : kClassActions) {
    if (entry.clipClass == layout.clipClass) element->addPictureAction(entry.picture, entry.action);
  }
  for (const LayoutNode& child : layout.children) element->addChild(buildNode(child, sink));
  return element;
}

// Needs the finished tree: arriving while buildNode is still at work would run actions on a clip
// not yet joined to its parent.
void arriveEverywhere(Element& element) {
  element.arriveAtCurrentPicture();
  for (const auto& child : element.children()) arriveEverywhere(*child);
}

}  // namespace

std::shared_ptr<Element> buildTree(const LayoutNode& layout, ClipActionSink* sink) {
  std::shared_ptr<Element> top = buildNode(layout, sink);
  arriveEverywhere(*top);
  return top;
}

}  // namespace zarvella
