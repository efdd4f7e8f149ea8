/*
 * Checks which element a tap or a pointer move reaches and which handlers then run, in what order.
 * The fixture builds a small game screen in stage units, and the tests send points into a
 * PointerRouter with a RecordingSink. The router finds the target and calls the sink for the
 * handlers on it and on its ancestors; the sink logs each run as a string the tests compare. The
 * sink also changes pictures and handler lists while it runs, so later steps in a test depend on
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pointer_router.hpp"

namespace zarvella {
namespace {

// Builds an element whose x and y are relative to its parent, as the nested sums in the tests
// show. pictures defaults to 2 because the hover handlers switch between pictures 1 and 2.
std::shared_ptr<Element> make(const std::string& name, ElementKind kind, double x, double y,
                              double w, double h, int pictures = 2) {
  auto element = std::make_shared<Element>(name, kind, pictures);
  element->x = x;
  element->y = y;
  element->width = w;
  element->height = h;
  // Each draws something of its own, as the shipped layouts' controls do.
  if (kind == ElementKind::TextField) {
    // An empty text field takes no tap, so without some text the label could not be a target.
    element->setText(name);
  } else if (kind != ElementKind::Group && kind != ElementKind::Panel) {
    element->art = name;
  }
  return element;
}

// Records every handler run, and acts as the game's hover pair and as a handler that removes
// another, so that the delivery rules can be seen.
struct RecordingSink : HandlerSink {
  void invoke(Handler handler, const PointerEvent& event) override {
    // Logs "handler@currentTarget>target": the element that holds the handler, then the element
    // that was hit. The two differ when an ancestor's handler runs.
    runs.push_back(std::string(handlerName(handler)) + "@" + event.currentTarget->name() + ">" +
                   event.target->name());
    // Acts on the target and not on the holder, so a pair registered on the group changes the
    // button under the pointer.
    if (handler == Handler::mouse_over_variante) event.target->showPicture(2);
    if (handler == Handler::mouse_out_variante) event.target->showPicture(1);
    if (handler == Handler::variante) {
      // Changes the very list the router is delivering from, which is what the test of delivery
      // order relies on.
      event.currentTarget->handlers(PointerEventType::Click).remove(Handler::gamecorrectbutton);
      event.currentTarget->handlers(PointerEventType::Click).add(Handler::randomNumEvent);
    }
  }
  std::vector<std::string> runs;
};

class Pointer : public ::testing::Test {
 protected:
  // Children added later lie on top, so the panel covers the background. The group has no size of
  // its own, yet its children can still be hit.
  void SetUp() override {
    screen = make("GAME", ElementKind::Group, 0, 0, 0, 0);
    background = make("background", ElementKind::Picture, 0, 0, 800, 1280, 1);
    group = make("variante", ElementKind::Group, -690, 8, 0, 0);
    correct = make("varianta_corecta", ElementKind::Button, 1100.2, 705.8, 280, 48);
    wrong = make("varianta_gresita1", ElementKind::Button, 801.3, 651.9, 280, 48);
    label = make("varianta4", ElementKind::TextField, 8, 7, 264, 34, 1);
    panel = make("greatJob", ElementKind::Panel, 40, 180, 720, 470);
    next = make("next_photo", ElementKind::Button, 460, 396, 240, 60);
    correct->addChild(label);
    group->addChild(wrong);
    group->addChild(correct);
    panel->addChild(next);
    screen->addChild(background);
    screen->addChild(group);
    screen->addChild(panel);
    roots = {screen};
  }

  std::shared_ptr<Element> screen, background, group, correct, wrong, label, panel, next;
  std::vector<std::shared_ptr<Element>> roots;
  PointerRouter router;
  RecordingSink sink;
};

TEST_F(Pointer, LabelWithInputOffGivesTheTapToItsButton) {
  label->pointerInput = false;
  correct->handlers(PointerEventType::Click).add(Handler::variante);
  // The centre of the label, in stage units: -690 + 1100.2 + 8 + 132, 8 + 705.8 + 7 + 17.
  router.tap(roots, 550.2, 737.8, sink);
  EXPECT_EQ(sink.runs, (std::vector<std::string>{"variante@varianta_corecta>varianta_corecta"}));
}

// The button holds the handler but the label is hit: the event climbs from the label to its
// parent, and the target stays the label.
TEST_F(Pointer, LabelWithInputOnTakesTheTapButTheButtonStillHearsIt) {
  correct->handlers(PointerEventType::Click).add(Handler::variante);
  router.tap(roots, 550.2, 737.8, sink);
  EXPECT_EQ(sink.runs, (std::vector<std::string>{"variante@varianta_corecta>varianta4"}));
}

TEST_F(Pointer, HiddenPanelAndItsChildrenTakeNoTap) {
  next->handlers(PointerEventType::Click).add(Handler::nextF);
  // The background fills the whole 800x1280 stage, so a tap that passes through the hidden panel
  // lands there and proves it got through.
  background->handlers(PointerEventType::Click).add(Handler::gameclickbutton);
  panel->visible = false;
  router.tap(roots, 620, 606, sink);  // the centre of next_photo
  EXPECT_EQ(sink.runs, (std::vector<std::string>{"gameclickbutton@background>background"}));
  sink.runs.clear();
  panel->visible = true;
  router.tap(roots, 620, 606, sink);
  EXPECT_EQ(sink.runs, (std::vector<std::string>{"nextF@next_photo>next_photo"}));
}

// What shows nothing is passed over as a hidden element is: the tap reaches the sticker beneath,
// never the group around the thing that shows nothing.
TEST_F(Pointer, WhatShowsNothingTakesNoTap) {
  auto answers = make("answers", ElementKind::Group, 0, 0, 0, 0);
  // The mark spans 560 to 760 across and 566 to 766 down, so it lies over the whole sticker, which
  // spans 640 to 712 both ways. It is added after the sticker and so sits on top.
  auto mark = make("wrong", ElementKind::Animation, 560, 566, 200, 200, 30);
  mark->blankPictures = {30};
  auto sticker = make("sticker20", ElementKind::OneShotClip, 640, 640, 72, 72, 4);
  sticker->handlers(PointerEventType::Click).add(Handler::dispare);
  answers->addChild(mark);
  screen->addChild(sticker);
  screen->addChild(answers);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reached;  // what the tap on the sticker's centre runs
  };
  // The cases share one tree and run in order, each building on the state the last one left; that
  // is why some first undo an earlier change. Moving or removing a case can change what the next
  // ones test. An empty reached means the mark took the tap and, having no handler, ran nothing.
  const Case cases[] = {
      {"a mark that takes the pointer and shows its picture covers the sticker",
       [&] { mark->pointerInput = true, mark->showPicture(12); }, ""},
      {"a played-out mark", [&] { mark->showPicture(30); }, "dispare@sticker20>sticker20"},
      {"a mark with pointer input off is seen through",
       [&] { mark->pointerInput = false, mark->showPicture(12); }, "dispare@sticker20>sticker20"},
      {"a mark faded out", [&] { mark->pointerInput = true, mark->alpha = 0; },
       "dispare@sticker20>sticker20"},
      {"inside a group faded out", [&] { mark->alpha = 1, answers->alpha = 0; },
       "dispare@sticker20>sticker20"},
      {"an empty text",
       [&] {
         answers->alpha = 1, mark->visible = false;
         auto text = make("hinturi", ElementKind::TextField, 600, 600, 200, 200, 1);
         text->setText("");
         answers->addChild(text);
       },
       "dispare@sticker20>sticker20"},
      {"a panel's bare box",
       [&] {
         auto box = make("TUTORIAL", ElementKind::Panel, 600, 600, 200, 200);
         // The box has a click handler but neither art nor a child that draws, and a handler alone
         // does not make it a target.
         box->handlers(PointerEventType::Click).add(Handler::gameclickbutton);
         answers->addChild(box);
       },
       "dispare@sticker20>sticker20"},
  };
  for (const Case& c : cases) {
    c.make();
    sink.runs.clear();
    router.tap(roots, 676, 676, sink);
    std::string reached = sink.runs.empty() ? "" : sink.runs.front();
    EXPECT_EQ(reached, c.reached) << c.what;
  }
}

TEST_F(Pointer, HoverPairOnTheGroupActsOnTheButtonUnderThePointer) {
  group->handlers(PointerEventType::Over).add(Handler::mouse_over_variante);
  group->handlers(PointerEventType::Out).add(Handler::mouse_out_variante);
  // At y 720 the point is on the button but just above its label, which starts at 8 + 705.8 + 7 =
  // 720.8. The target is therefore the button itself.
  router.moveTo(roots, 550, 720, sink);  // over varianta_corecta
  EXPECT_EQ(correct->picture(), 2);
  EXPECT_EQ(group->picture(), 1);
  // Leaving one button for the other sends the out event before the new over event, both seen by
  // the handlers on the group.
  router.moveTo(roots, 250, 680, sink);  // on to varianta_gresita1
  EXPECT_EQ(correct->picture(), 1);
  EXPECT_EQ(wrong->picture(), 2);
  EXPECT_EQ(sink.runs,
            (std::vector<std::string>{"mouse_over_variante@variante>varianta_corecta",
                                      "mouse_out_variante@variante>varianta_corecta",
                                      "mouse_over_variante@variante>varianta_gresita1"}));
}

// The first handler removes the second and adds a third during the tap. The removed one still runs
// in this tap, and the added one runs only from the next tap on.
TEST_F(Pointer, DeliveryRunsTheListAsItStoodWhenTheTapBegan) {
  auto& clicks = correct->handlers(PointerEventType::Click);
  clicks.add(Handler::variante);  // removes gamecorrectbutton, registers randomNumEvent
  clicks.add(Handler::gamecorrectbutton);
  router.tap(roots, 550, 720, sink);
  EXPECT_EQ(sink.runs,
            (std::vector<std::string>{"variante@varianta_corecta>varianta_corecta",
                                      "gamecorrectbutton@varianta_corecta>varianta_corecta"}));
  sink.runs.clear();
  router.tap(roots, 550, 720, sink);
  EXPECT_EQ(sink.runs,
            (std::vector<std::string>{"variante@varianta_corecta>varianta_corecta",
                                      "randomNumEvent@varianta_corecta>varianta_corecta"}));
}

TEST_F(Pointer, HandlersOnTheElementRunBeforeThoseOnItsAncestors) {
  group->handlers(PointerEventType::Click).add(Handler::gameclickbutton);
  correct->handlers(PointerEventType::Click).add(Handler::variante);
  router.tap(roots, 550, 720, sink);
  EXPECT_EQ(sink.runs, (std::vector<std::string>{"variante@varianta_corecta>varianta_corecta",
                                                 "gameclickbutton@variante>varianta_corecta"}));
}

// The same handler and point run when input is on, so the empty log comes from the switch alone.
TEST_F(Pointer, NothingReactsWhileStageInputIsOff) {
  correct->handlers(PointerEventType::Click).add(Handler::variante);
  router.setInputEnabled(false);
  router.tap(roots, 550, 720, sink);
  EXPECT_TRUE(sink.runs.empty());
}

}  // namespace
}  // namespace zarvella
