// The wiring of every screen: which handlers each control, the frame and the app's events get, in
// the order of the rows, so that when one event runs several handlers the first registered runs
// first. Each fact is written here once: the tags say which handlers the rules take away and give
// back (the answers, the hint, the stickers, the restart, the title, the guard, the back key).

#include "shell/wiring.hpp"

#include <array>
#include <variant>
#include <vector>

#include "core/game_root.hpp"

namespace zarvella {

namespace {

using H = Handler;
using N = ElementName;
using E = PointerEventType;

struct Wire {
  Handler handler;
  WireTags tags = kUntagged;
};
using Wires = std::vector<Wire>;

// A control's event.
struct OnControl {
  ElementName control;
  E event;
  Wires wires;
};
// The same event of each of the 40 stickers.
struct OnStickers {
  E event;
  Wires wires;
};
// A rule run on every frame.
struct EachFrame {
  Wires wires;
};
enum class AppEvent : uint8_t { Key, Foreground, Background, Ad };
// The app's key presses, its coming back to the foreground, its going to the background, and the
// ad client's events.
struct OnApp {
  AppEvent event;
  Wires wires;
};
// A draw that the wiring runs in its place among the rows.
struct Draw {
  void (GameRoot::*draw)();
};

using Row = std::variant<OnControl, OnStickers, EachFrame, OnApp, Draw>;
using Table = std::vector<Row>;

constexpr WireTags kAnswerTakenAtRestart = kAnswer | kTakenAtRestart;
constexpr WireTags kHintTakenAtRestart = kHint | kTakenAtRestart;

const Table kApp = {
    OnApp{AppEvent::Background, {{H::deactivare, kGuard}}},
    OnApp{AppEvent::Foreground, {{H::activare}}},
    OnApp{AppEvent::Ad,
          {{H::onFailedReceiveAd},
           {H::onReceiveAd},
           {H::onScreenPresented},
           {H::onScreenDismissed},
           {H::onLeaveApplication}}},
};

const Table kTitlescreen = {
    OnApp{AppEvent::Key, {{H::handleKeyDown, kBackKey}}},
    OnControl{N::play_btn, E::Click, {{H::playgame}, {H::titlescreen_next_sound}}},
};

const Table kPreloader = {
    OnControl{N::closeAd, E::Click, {{H::gotogame}, {H::gameclickbutton}}},
    OnControl{N::closeAd, E::Out, {{H::gotogame_out}}},
    OnControl{N::closeAd, E::Over, {{H::gotogame_over}}},
    OnControl{N::addsPre, E::Click, {{H::gotoflagPre}, {H::gameclickbutton}}},
};

const Table kGame = {
    OnControl{N::close_tutorial1, E::Click, {{H::click_close_tutorial1}, {H::gameclickbutton}}},
    OnControl{N::close_tutorial1, E::Over, {{H::over_close_tutorial1}}},
    OnControl{N::close_tutorial1, E::Out, {{H::out_close_tutorial1}}},
    OnStickers{E::Click, {{H::dispare, kSticker}}},
    OnControl{N::variante, E::Over, {{H::mouse_over_variante}}},
    OnControl{N::variante, E::Out, {{H::mouse_out_variante}}},
    OnControl{N::varianta_corecta,
              E::Click,
              {{H::variante, kAnswerTakenAtRestart},
               {H::gamecorrectbutton, kTakenAtRestart},
               {H::shufflearray}}},
    // The layout draw comes right after the deck draw is wired, and adds its own handler last.
    Draw{&GameRoot::displayRandomNum},
    OnControl{N::varianta_corecta, E::Click, {{H::randomNumEvent}}},
    OnControl{
        N::varianta_gresita1,
        E::Click,
        {{H::variante_gresiteunu, kAnswerTakenAtRestart}, {H::gamewrongbutton, kTakenAtRestart}}},
    OnControl{
        N::varianta_gresita2,
        E::Click,
        {{H::variante_gresitedoi, kAnswerTakenAtRestart}, {H::gamewrongbutton, kTakenAtRestart}}},
    OnControl{
        N::varianta_gresita3,
        E::Click,
        {{H::variante_gresitetrei, kAnswerTakenAtRestart}, {H::gamewrongbutton, kTakenAtRestart}}},
    OnControl{
        N::hint_info, E::Click, {{H::arata_hintul, kHintTakenAtRestart}, {H::gameclickbutton}}},
    OnControl{N::hint_info, E::Over, {{H::in_idea_hint, kHintTakenAtRestart}}},
    OnControl{N::hint_info, E::Out, {{H::out_idea_hint, kHintTakenAtRestart}}},
    OnControl{N::FIRST_FRAME, E::Click, {{H::go_to_first_frame}, {H::camera_shutter}}},
    OnControl{N::FIRST_FRAME, E::Over, {{H::OVER_go_to_first_frame}}},
    OnControl{N::FIRST_FRAME, E::Out, {{H::OUT_go_to_first_frame}}},
    OnControl{N::try_again, E::Click, {{H::tryyes}, {H::gameclickbutton, kTakenAtRestart}}},
    OnControl{N::try_yes, E::Click, {{H::tryyes}, {H::gameclickbutton, kTakenAtRestart}}},
    OnControl{N::try_no, E::Click, {{H::tryno}, {H::gameclickbutton, kTakenAtRestart}}},
    OnControl{N::facebook_button, E::Click, {{H::gameclickbutton, kTakenAtRestart}, {H::facebook}}},
    OnControl{N::tweeter_button, E::Click, {{H::gameclickbutton, kTakenAtRestart}, {H::tweeter}}},
    OnControl{N::next_photo,
              E::Click,
              {{H::gameclickbutton, kTakenAtRestart}, {H::nextF, kTakenAtRestart}}},
    OnControl{N::later,
              E::Click,
              {{H::gameclickbutton, kTakenAtRestart}, {H::ratelater, kTakenAtRestart}}},
    OnControl{
        N::now, E::Click, {{H::gameclickbutton, kTakenAtRestart}, {H::ratenow, kTakenAtRestart}}},
    OnControl{N::highscorebtn, E::Click, {{H::gameclickbutton}, {H::gotoLeaderboards}}},
    // The stars of the result panel stop at the level's score; the title takes the rule away.
    EachFrame{{{H::star, kTakenAtRestart | kTakenAtTitle}}},
    OnControl{N::next_photo, E::Over, {{H::nextF_over, kTakenAtRestart}}},
    OnControl{N::next_photo, E::Out, {{H::nextF_out, kTakenAtRestart}}},
    OnControl{N::vorlane, E::Click, {{H::gotoflag}, {H::gameclickbutton}}},
    OnControl{N::highscorebtn, E::Over, {{H::pehighscore}}},
    OnControl{N::highscorebtn, E::Out, {{H::outhighscore}}},
    OnControl{N::tweeter_button, E::Over, {{H::over_tweeter}}},
    OnControl{N::tweeter_button, E::Out, {{H::out_tweeter}}},
    OnControl{N::facebook_button, E::Over, {{H::over_facebook}}},
    OnControl{N::facebook_button, E::Out, {{H::out_facebook}}},
    OnControl{N::google_button, E::Click, {{H::google}, {H::gameclickbutton, kTakenAtRestart}}},
    OnControl{N::google_button, E::Over, {{H::over_google}}},
    OnControl{N::google_button, E::Out, {{H::out_google}}},
    OnControl{N::moregames, E::Click, {{H::gomoregames}, {H::gameclickbutton}}},
    OnControl{N::likepage,
              E::Click,
              {{H::likefbpage, kTakenAtRestart}, {H::gameclickbutton, kTakenAtRestart}}},
    OnControl{N::likepage, E::Over, {{H::over_gameclickbutton}}},
    OnControl{N::likepage, E::Out, {{H::out_gameclickbutton}}},
};

const Table kQuitDialog = {
    OnControl{N::yesBtn_mc, E::Click, {{H::gameclickbutton}, {H::yesTapped}}},
    OnControl{N::noBtn_mc, E::Click, {{H::gameclickbutton}, {H::noTapped}}},
};

const Table kNotice = {
    OnControl{N::notice, E::Click, {{H::closeNotice}}},
};

// Found inside the music widget itself, which is wired while its screen is still being built.
const Table kMusic = {
    OnControl{N::Audio1_31_play_btn, E::Click, {{H::playSound}}},
};

// The tables in the order of the enum, one for each (checked here).
constexpr std::array<const Table*, kWiringCount> kTables = {
    &kApp, &kTitlescreen, &kPreloader, &kGame, &kQuitDialog, &kNotice, &kMusic};

constexpr bool everyWiringHasATable() {
  for (const Table* each : kTables) {
    if (!each) return false;
  }
  return true;
}
static_assert(everyWiringHasATable(), "every wiring of the enum needs its table");

const Table& table(Wiring wiring) {
  return *kTables[static_cast<size_t>(wiring)];
}

}  // namespace

void GameRoot::forEachWire(Wiring wiring, Element* within, bool runDraws,
                           const WireAction& action) {
  auto control = [&](ElementName name) {
    return within ? within->find(ownName(name)) : element(name);
  };
  auto appList = [this](AppEvent event) -> HandlerList<Handler>& {
    switch (event) {
      case AppEvent::Key:
        return keyHandlers_;
      case AppEvent::Foreground:
        return activateHandlers_;
      case AppEvent::Background:
        return deactivateHandlers_;
      case AppEvent::Ad:
        break;
    }
    return adEventHandlers_;
  };
  auto each = [&](Element* target, HandlerList<Handler>& list, const Wires& wires) {
    for (const Wire& wire : wires) action(target, list, wire.handler, wire.tags);
  };
  for (const Row& row : table(wiring)) {
    if (const auto* on = std::get_if<OnControl>(&row)) {
      if (Element* target = control(on->control))
        each(target, target->handlers(on->event), on->wires);
    } else if (const auto* all = std::get_if<OnStickers>(&row)) {
      for (Element* sticker : stickers()) each(sticker, sticker->handlers(all->event), all->wires);
    } else if (const auto* frame = std::get_if<EachFrame>(&row)) {
      each(nullptr, frameHandlers_, frame->wires);
    } else if (const auto* app = std::get_if<OnApp>(&row)) {
      each(nullptr, appList(app->event), app->wires);
    } else if (const auto* draw = std::get_if<Draw>(&row); draw && runDraws) {
      (this->*(draw->draw))();
    }
  }
}

void GameRoot::wire(Wiring wiring, Element* within) {
  forEachWire(
      wiring, within, true,
      [](Element*, HandlerList<Handler>& list, Handler handler, WireTags) { list.add(handler); });
}

void GameRoot::registerTagged(Wiring wiring, WireTags tag) {
  forEachWire(wiring, nullptr, false,
              [tag](Element*, HandlerList<Handler>& list, Handler handler, WireTags tags) {
                if (tags & tag) list.add(handler);
              });
}

void GameRoot::removeTagged(Wiring wiring, WireTags tag, const Element* only) {
  forEachWire(
      wiring, nullptr, false,
      [tag, only](Element* control, HandlerList<Handler>& list, Handler handler, WireTags tags) {
        if ((tags & tag) && (!only || control == only)) list.remove(handler);
      });
}

}  // namespace zarvella
