/*
 * Implements the tree of named screen elements and their stepping through numbered pictures.
 * Parents own their children through shared pointers, and a child's plain pointer back is cleared
 * when the parent goes or removes it. Every change of picture ends in arriveAtCurrentPicture,
 * which runs the actions registered for it: stops are handled here, the game's own go to the sink.
 */
#include "core/element.hpp"

#include <algorithm>

#include "seam/number_text.hpp"

namespace zarvella {

// The count is raised to at least 1 so that picture 1 exists and goToPicture's clamp has a valid
// range. A one-shot clip rests on picture 1 and, once played, hides itself on reaching 4.
Element::Element(std::string name, ElementKind kind, int pictureCount)
    : name_(std::move(name)), kind_(kind), pictureCount_(std::max(pictureCount, 1)) {
  playing_ = kind == ElementKind::Animation;
  if (kind == ElementKind::OneShotClip) {
    addPictureAction(1, ClipAction::Stop);
    addPictureAction(4, ClipAction::StopAndHide);
  }
}

Element::~Element() {
  for (auto& child : children_) child->parent_ = nullptr;
}

// child must not be null. It is not taken out of a former parent's list, and its attached state is
// left as it was.
void Element::addChild(std::shared_ptr<Element> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void Element::removeChild(const Element& child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [&](const std::shared_ptr<Element>& c) { return c.get() == &child; });
  if (found == children_.end()) return;
  (*found)->parent_ = nullptr;
  children_.erase(found);
}

Element* Element::find(std::string_view name) const {
  return findShared(name).get();
}

std::shared_ptr<Element> Element::findShared(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// For notice/notice_text the loop finds notice, then notice_text inside it. An empty path gives
// this element.
Element* Element::findPath(std::string_view path) {
  Element* found = this;
  while (found && !path.empty()) {
    size_t slash = path.find('/');
    found = found->find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return found;
}

std::string Element::path() const {
  // The top's own name is included, whereas findPath starts below the element it is called on.
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

std::pair<double, double> Element::stagePosition() const {
  double x = 0;
  double y = 0;
  for (const Element* e = this; e; e = e->parent_) {
    x += e->x;
    y += e->y;
  }
  return {x, y};
}

void Element::setAttached(bool attached) {
  attached_ = attached;
  for (auto& child : children_) child->setAttached(attached);
}

bool Element::drawsSomething() const {
  if (kind_ == ElementKind::TextField) return !text_.empty();
  if (art.empty()) return false;
  return !std::binary_search(blankPictures.begin(), blankPictures.end(), picture_);
}

void Element::writeNumber(double value) {
  text_ = formatNumber(value);
}

double Element::readNumber() const {
  // Qualified because the plain name would find this member, not the free function.
  return zarvella::readNumber(text_);
}

void Element::showPicture(int n) {
  playing_ = false;
  goToPicture(n);
}

void Element::playFrom(int n) {
  // Set before the move so that a Stop on the picture arrived at can still end the playing.
  playing_ = true;
  goToPicture(n);
}

void Element::advance() {
  if (!playing_) return;
  // A clip of one picture arrives at it again on each tick, so its actions run again.
  picture_ = picture_ >= pictureCount_ ? 1 : picture_ + 1;
  arriveAtCurrentPicture();
}

void Element::goToPicture(int n) {
  n = std::clamp(n, 1, pictureCount_);
  if (n == picture_) return;  // a clip sent to the picture it shows runs nothing
  picture_ = n;
  arriveAtCurrentPicture();
}

void Element::addPictureAction(int picture, ClipAction action) {
  actions_.push_back({picture, action});
}

void Element::arriveAtCurrentPicture() {
  int arrivedAt = picture_;
  for (const PictureAction& entry : actions_) {
    // The sink may send the clip to another picture; the rest of the old picture's actions are
    // then skipped.
    if (entry.picture != arrivedAt || picture_ != arrivedAt) continue;
    switch (entry.action) {
      case ClipAction::Stop:
        playing_ = false;
        break;
      case ClipAction::StopAndHide:
        playing_ = false;
        visible = false;
        break;
      default:
        if (sink_) sink_->onClipAction(*this, entry.action);
        break;
    }
  }
}

}  // namespace zarvella
