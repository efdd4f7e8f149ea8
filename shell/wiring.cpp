// The wiring of the game screen: which handlers each control gets, in the order of the rows, so
// that when one tap runs several handlers the first registered runs first. Each fact is written
// here once: the tags say which handlers a level takes away and gives back (the answers, the
// hint, the stickers) and which the restart takes away.

#include "shell/wiring.hpp"

#include <vector>

#include "core/game_root.hpp"

namespace zarvella {

namespace {

using H = Handler;
using N = ElementName;
using E = PointerEventType;

enum class Source { Control, Stickers, Frame, LayoutDraw };

struct Wire {
  Handler handler;
  WireTags tags = kUntagged;
};

struct Row {
  Source source;
  ElementName control;  // with Source::Control
  E event;
  std::vector<Wire> wires;
};

Row on(N control, E event, std::vector<Wire> wires) {
  return {Source::Control, control, event, std::move(wires)};
}

constexpr WireTags kAnswerLeftAtRestart = kAnswer | kLeftAtRestart;
constexpr WireTags kHintLeftAtRestart = kHint | kLeftAtRestart;

const std::vector<Row>& gameWiring() {
  static const std::vector<Row> rows = {
      on(N::close_tutorial1, E::Click, {{H::click_close_tutorial1}, {H::gameclickbutton}}),
      on(N::close_tutorial1, E::Over, {{H::over_close_tutorial1}}),
      on(N::close_tutorial1, E::Out, {{H::out_close_tutorial1}}),
      {Source::Stickers, N::stichere, E::Click, {{H::dispare, kSticker}}},
      on(N::variante, E::Over, {{H::mouse_over_variante}}),
      on(N::variante, E::Out, {{H::mouse_out_variante}}),
      on(N::varianta_corecta, E::Click,
         {{H::variante, kAnswerLeftAtRestart},
          {H::gamecorrectbutton, kLeftAtRestart},
          {H::shufflearray}}),
      // The layout draw comes right after the deck draw is wired, and adds its own handler last.
      {Source::LayoutDraw, N::varianta_corecta, E::Click, {}},
      on(N::varianta_gresita1, E::Click,
         {{H::variante_gresiteunu, kAnswerLeftAtRestart}, {H::gamewrongbutton, kLeftAtRestart}}),
      on(N::varianta_gresita2, E::Click,
         {{H::variante_gresitedoi, kAnswerLeftAtRestart}, {H::gamewrongbutton, kLeftAtRestart}}),
      on(N::varianta_gresita3, E::Click,
         {{H::variante_gresitetrei, kAnswerLeftAtRestart}, {H::gamewrongbutton, kLeftAtRestart}}),
      on(N::hint_info, E::Click, {{H::arata_hintul, kHintLeftAtRestart}, {H::gameclickbutton}}),
      on(N::hint_info, E::Over, {{H::in_idea_hint, kHintLeftAtRestart}}),
      on(N::hint_info, E::Out, {{H::out_idea_hint, kHintLeftAtRestart}}),
      on(N::FIRST_FRAME, E::Click, {{H::go_to_first_frame}, {H::camera_shutter}}),
      on(N::FIRST_FRAME, E::Over, {{H::OVER_go_to_first_frame}}),
      on(N::FIRST_FRAME, E::Out, {{H::OUT_go_to_first_frame}}),
      on(N::try_again, E::Click, {{H::tryyes}, {H::gameclickbutton, kLeftAtRestart}}),
      on(N::try_yes, E::Click, {{H::tryyes}, {H::gameclickbutton, kLeftAtRestart}}),
      on(N::try_no, E::Click, {{H::tryno}, {H::gameclickbutton, kLeftAtRestart}}),
      on(N::yesBtn_mc, E::Click, {{H::gameclickbutton}}),
      on(N::noBtn_mc, E::Click, {{H::gameclickbutton}}),
      on(N::facebook_button, E::Click, {{H::gameclickbutton, kLeftAtRestart}, {H::facebook}}),
      on(N::tweeter_button, E::Click, {{H::gameclickbutton, kLeftAtRestart}, {H::tweeter}}),
      on(N::next_photo, E::Click,
         {{H::gameclickbutton, kLeftAtRestart}, {H::nextF, kLeftAtRestart}}),
      on(N::later, E::Click,
         {{H::gameclickbutton, kLeftAtRestart}, {H::ratelater, kLeftAtRestart}}),
      on(N::now, E::Click, {{H::gameclickbutton, kLeftAtRestart}, {H::ratenow, kLeftAtRestart}}),
      on(N::highscorebtn, E::Click, {{H::gameclickbutton}, {H::gotoLeaderboards}}),
      {Source::Frame, N::stichere, E::Click, {{H::star}}},
      on(N::next_photo, E::Over, {{H::nextF_over, kLeftAtRestart}}),
      on(N::next_photo, E::Out, {{H::nextF_out, kLeftAtRestart}}),
      on(N::vorlane, E::Click, {{H::gotoflag}, {H::gameclickbutton}}),
      on(N::highscorebtn, E::Over, {{H::pehighscore}}),
      on(N::highscorebtn, E::Out, {{H::outhighscore}}),
      on(N::tweeter_button, E::Over, {{H::over_tweeter}}),
      on(N::tweeter_button, E::Out, {{H::out_tweeter}}),
      on(N::facebook_button, E::Over, {{H::over_facebook}}),
      on(N::facebook_button, E::Out, {{H::out_facebook}}),
      on(N::google_button, E::Click, {{H::google}, {H::gameclickbutton, kLeftAtRestart}}),
      on(N::google_button, E::Over, {{H::over_google}}),
      on(N::google_button, E::Out, {{H::out_google}}),
      on(N::moregames, E::Click, {{H::gomoregames}, {H::gameclickbutton}}),
      on(N::likepage, E::Click,
         {{H::likefbpage, kLeftAtRestart}, {H::gameclickbutton, kLeftAtRestart}}),
      on(N::likepage, E::Over, {{H::over_gameclickbutton}}),
      on(N::likepage, E::Out, {{H::out_gameclickbutton}}),
  };
  return rows;
}

}  // namespace

void GameRoot::wireGame() {
  for (const Row& row : gameWiring()) {
    switch (row.source) {
      case Source::Frame:
        for (const Wire& wire : row.wires) frameHandlers_.add(wire.handler);
        break;
      case Source::LayoutDraw:
        setupNum();
        break;
      case Source::Stickers:
        for (Element* sticker : stickers()) {
          for (const Wire& wire : row.wires) sticker->handlers(row.event).add(wire.handler);
        }
        break;
      case Source::Control:
        if (Element* control = element(row.control)) {
          for (const Wire& wire : row.wires) control->handlers(row.event).add(wire.handler);
        }
        break;
    }
  }
}

void GameRoot::forEachTagged(
    WireTags tag, const std::function<void(Element&, HandlerList<Handler>&, Handler)>& action) {
  for (const Row& row : gameWiring()) {
    std::vector<Element*> controls;
    if (row.source == Source::Stickers) controls.assign(stickers().begin(), stickers().end());
    if (row.source == Source::Control) controls.push_back(element(row.control));
    for (Element* control : controls) {
      if (!control) continue;
      for (const Wire& wire : row.wires) {
        if (wire.tags & tag) action(*control, control->handlers(row.event), wire.handler);
      }
    }
  }
}

void GameRoot::registerTagged(WireTags tag) {
  forEachTagged(tag,
                [](Element&, HandlerList<Handler>& list, Handler handler) { list.add(handler); });
}

void GameRoot::removeTagged(WireTags tag, const Element* only) {
  forEachTagged(tag, [only](Element& control, HandlerList<Handler>& list, Handler handler) {
    if (!only || &control == only) list.remove(handler);
  });
}

}  // namespace zarvella
