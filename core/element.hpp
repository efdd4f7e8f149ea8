#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/handler.hpp"
#include "core/handler_list.hpp"
#include "seam/stage_view.hpp"

namespace zarvella {

enum class ElementKind {
  Button,
  TextField,
  Panel,
  Group,
  Picture,
  PictureStrip,
  Gauge,
  Animation,
  OneShotClip,
};

enum class PointerEventType { Click, Over, Out };

// What a clip does on arriving at one of its pictures. The first two are the clip's own; the others
// belong to the game and are handed to the clip's action sink.
enum class ClipAction {
  Stop,
  StopAndHide,
  SplashDone,      // the boot splash has played its intro
  PreloaderBuilt,  // the preloader starts its wait for the continue button
  MusicSetUp,      // the music widget starts its music
};

class Element;

// Receives the game's clip actions.
class ClipActionSink {
 public:
  virtual void onClipAction(Element& clip, ClipAction action) = 0;

 protected:
  ~ClipActionSink() = default;
};

// One named element of a screen. Elements are shared so that a timer or tween that outlives its
// screen still acts on the discarded elements of its own visit, never on freed memory.
class Element : public std::enable_shared_from_this<Element>, public Placement {
 public:
  Element(std::string name, ElementKind kind, int pictureCount);
  // A child kept alive by a timer or a tween outlives its parent: it is told, and stands alone.
  ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& name() const { return name_; }
  ElementKind kind() const { return kind_; }
  // The parent, or nullptr for a top and for a child whose parent is gone.
  Element* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Element>>& children() const { return children_; }
  void addChild(std::shared_ptr<Element> child);
  // Takes the child out of this element's children, leaving it intact.
  void removeChild(const Element& child);
  // The child of that name, or nullptr.
  Element* find(std::string_view name) const;
  std::shared_ptr<Element> findShared(std::string_view name) const;
  // The element at a path of names below this one, joined by '/', or nullptr.
  Element* findPath(std::string_view path);
  // The path of names from the top of the tree, joined by '/'.
  std::string path() const;
  // Where the element's origin stands on the stage: its position and its parents' summed.
  std::pair<double, double> stagePosition() const;

  // Whether the element belongs to what is showing; a discarded screen's elements do not.
  bool attached() const { return attached_; }
  void setAttached(bool attached);

  bool visible = true;
  double width = 0;   // an element without an area of its own takes the pointer only
  double height = 0;  // through its children
  bool pointerInput = true;
  bool buttonMark = false;

  // Text fields.
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  void writeNumber(double value);
  double readNumber() const;
  TextStyle style;

  // Numbered pictures, from 1.
  int picture() const { return picture_; }
  int pictureCount() const { return pictureCount_; }
  bool playing() const { return playing_; }
  void showPicture(int n);
  void playFrom(int n);
  void stop() { playing_ = false; }
  // One display tick of a playing clip.
  void advance();

  // The artwork of the pictures, and the clip class that gives the element its picture actions.
  std::string art;
  // Pictures of the art that show nothing (a mark that has played out), in ascending order.
  std::vector<int> blankPictures;
  // Whether the element itself shows anything now: a picture that is not blank, or a text that
  // is not empty. One that shows nothing is passed over by the pointer (its children are not).
  bool drawsSomething() const;
  std::string clipClass;
  void addPictureAction(int picture, ClipAction action);
  void setActionSink(ClipActionSink* sink) { sink_ = sink; }
  // Runs the actions of the picture it shows, as a newly built clip does.
  void arriveAtCurrentPicture();

  HandlerList<Handler>& handlers(PointerEventType type) {
    return handlers_[static_cast<size_t>(type)];
  }
  const HandlerList<Handler>& handlers(PointerEventType type) const {
    return handlers_[static_cast<size_t>(type)];
  }

 private:
  void goToPicture(int n);

  std::string name_;
  ElementKind kind_;
  Element* parent_ = nullptr;
  std::vector<std::shared_ptr<Element>> children_;
  bool attached_ = true;
  std::string text_;
  int picture_ = 1;
  int pictureCount_;
  bool playing_ = false;
  struct PictureAction {
    int picture;
    ClipAction action;
  };
  std::vector<PictureAction> actions_;
  ClipActionSink* sink_ = nullptr;
  std::array<HandlerList<Handler>, 3> handlers_;
};

// The pointer event a handler receives: the element under the pointer and the element the handler
// is registered on.
struct PointerEvent {
  PointerEventType type;
  std::shared_ptr<Element> target;
  std::shared_ptr<Element> currentTarget;
};

}  // namespace zarvella
