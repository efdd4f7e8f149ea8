#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace zarvella {

struct PointerEvent;
struct KeyPress;

// Every handler of the game, named as the game's controls call them. A handler is identified by
// this value, so that a second registration can be refused and a removal finds what it removes.
enum class Handler : uint8_t {
  click_close_tutorial1,
  over_close_tutorial1,
  out_close_tutorial1,
  gameclickbutton,
  dispare,
  mouse_over_variante,
  mouse_out_variante,
  variante,
  gamecorrectbutton,
  shufflearray,
  randomNumEvent,
  variante_gresiteunu,
  variante_gresitedoi,
  variante_gresitetrei,
  gamewrongbutton,
  arata_hintul,
  in_idea_hint,
  out_idea_hint,
  go_to_first_frame,
  camera_shutter,
  OVER_go_to_first_frame,
  OUT_go_to_first_frame,
  tryyes,
  tryno,
  yesTapped,
  noTapped,
  facebook,
  tweeter,
  google,
  nextF,
  ratelater,
  ratenow,
  gotoLeaderboards,
  star,
  nextF_over,
  nextF_out,
  gotoflag,
  pehighscore,
  outhighscore,
  over_tweeter,
  out_tweeter,
  over_facebook,
  out_facebook,
  over_google,
  out_google,
  gomoregames,
  likefbpage,
  over_gameclickbutton,
  out_gameclickbutton,
  playgame,
  titlescreen_next_sound,
  gotogame,
  gotogame_over,
  gotogame_out,
  gotoflagPre,
  closeNotice,
  handleKeyDown,
  activare,
  deactivare,
  onFailedReceiveAd,
  onReceiveAd,
  onScreenPresented,
  onScreenDismissed,
  onLeaveApplication,
  playSound  // keep last: kHandlerCount counts up to it
};

// One row of the handler table: the handler, its name, and the operation of the game's root that
// it runs, by what delivers it: a control or the frame (with the pointer event), a key press (which
// the handler may keep from the platform's own use), or the app and the ad client (with nothing).
template <typename Root>
struct HandlerRow {
  using OnPointer = void (Root::*)(const PointerEvent&);
  using OnKey = void (Root::*)(KeyPress&);
  using OnApp = void (Root::*)();
  Handler handler;
  std::string_view name;
  std::variant<OnPointer, OnKey, OnApp> operation;
};

// The handler table, one row per handler in the order of the enum (checked where it is built).
// Adding a handler is a value above and a row here. Root is the game's root, named only here so
// that this header stays below it.
template <typename Root>
constexpr auto handlerTable() {
  using Row = HandlerRow<Root>;
  return std::array{
      Row{Handler::click_close_tutorial1, "click_close_tutorial1", &Root::click_close_tutorial1},
      Row{Handler::over_close_tutorial1, "over_close_tutorial1", &Root::hoverOver},
      Row{Handler::out_close_tutorial1, "out_close_tutorial1", &Root::hoverOut},
      Row{Handler::gameclickbutton, "gameclickbutton", &Root::gameclickbutton},
      Row{Handler::dispare, "dispare", &Root::dispare},
      Row{Handler::mouse_over_variante, "mouse_over_variante", &Root::hoverOver},
      Row{Handler::mouse_out_variante, "mouse_out_variante", &Root::hoverOut},
      Row{Handler::variante, "variante", &Root::variante},
      Row{Handler::gamecorrectbutton, "gamecorrectbutton", &Root::gamecorrectbutton},
      Row{Handler::shufflearray, "shufflearray", &Root::shufflearray},
      Row{Handler::randomNumEvent, "randomNumEvent", &Root::randomNumEvent},
      Row{Handler::variante_gresiteunu, "variante_gresiteunu", &Root::variante_gresiteunu},
      Row{Handler::variante_gresitedoi, "variante_gresitedoi", &Root::variante_gresitedoi},
      Row{Handler::variante_gresitetrei, "variante_gresitetrei", &Root::variante_gresitetrei},
      Row{Handler::gamewrongbutton, "gamewrongbutton", &Root::gamewrongbutton},
      Row{Handler::arata_hintul, "arata_hintul", &Root::arata_hintul},
      Row{Handler::in_idea_hint, "in_idea_hint", &Root::hoverOver},
      Row{Handler::out_idea_hint, "out_idea_hint", &Root::hoverOut},
      Row{Handler::go_to_first_frame, "go_to_first_frame", &Root::go_to_first_frame},
      Row{Handler::camera_shutter, "camera_shutter", &Root::camera_shutter},
      Row{Handler::OVER_go_to_first_frame, "OVER_go_to_first_frame", &Root::hoverOver},
      Row{Handler::OUT_go_to_first_frame, "OUT_go_to_first_frame", &Root::hoverOut},
      Row{Handler::tryyes, "tryyes", &Root::tryyes},
      Row{Handler::tryno, "tryno", &Root::tryno},
      Row{Handler::yesTapped, "yesTapped", &Root::yesTapped},
      Row{Handler::noTapped, "noTapped", &Root::noTapped},
      Row{Handler::facebook, "facebook", &Root::facebook},
      Row{Handler::tweeter, "tweeter", &Root::tweeter},
      Row{Handler::google, "google", &Root::google},
      Row{Handler::nextF, "nextF", &Root::nextF},
      Row{Handler::ratelater, "ratelater", &Root::ratelater},
      Row{Handler::ratenow, "ratenow", &Root::ratenow},
      Row{Handler::gotoLeaderboards, "gotoLeaderboards", &Root::gotoLeaderboards},
      Row{Handler::star, "star", &Root::star},
      Row{Handler::nextF_over, "nextF_over", &Root::hoverOver},
      Row{Handler::nextF_out, "nextF_out", &Root::hoverOut},
      Row{Handler::gotoflag, "gotoflag", &Root::openDeveloperPage},
      Row{Handler::pehighscore, "pehighscore", &Root::hoverOver},
      Row{Handler::outhighscore, "outhighscore", &Root::hoverOut},
      Row{Handler::over_tweeter, "over_tweeter", &Root::hoverOver},
      Row{Handler::out_tweeter, "out_tweeter", &Root::hoverOut},
      Row{Handler::over_facebook, "over_facebook", &Root::hoverOver},
      Row{Handler::out_facebook, "out_facebook", &Root::hoverOut},
      Row{Handler::over_google, "over_google", &Root::hoverOver},
      Row{Handler::out_google, "out_google", &Root::hoverOut},
      Row{Handler::gomoregames, "gomoregames", &Root::openDeveloperPage},
      Row{Handler::likefbpage, "likefbpage", &Root::likefbpage},
      Row{Handler::over_gameclickbutton, "over_gameclickbutton", &Root::hoverOver},
      Row{Handler::out_gameclickbutton, "out_gameclickbutton", &Root::hoverOut},
      Row{Handler::playgame, "playgame", &Root::playgame},
      Row{Handler::titlescreen_next_sound, "titlescreen_next_sound", &Root::titlescreen_next_sound},
      Row{Handler::gotogame, "gotogame", &Root::gotogame},
      Row{Handler::gotogame_over, "gotogame_over", &Root::hoverOver},
      Row{Handler::gotogame_out, "gotogame_out", &Root::hoverOut},
      Row{Handler::gotoflagPre, "gotoflagPre", &Root::openDeveloperPage},
      Row{Handler::closeNotice, "closeNotice", &Root::closeNotice},
      Row{Handler::handleKeyDown, "handleKeyDown", &Root::handleKeyDown},
      Row{Handler::activare, "activare", &Root::activare},
      Row{Handler::deactivare, "deactivare", &Root::deactivare},
      Row{Handler::onFailedReceiveAd, "onFailedReceiveAd", &Root::onFailedReceiveAd},
      Row{Handler::onReceiveAd, "onReceiveAd", &Root::adEventNoted},
      Row{Handler::onScreenPresented, "onScreenPresented", &Root::adEventNoted},
      Row{Handler::onScreenDismissed, "onScreenDismissed", &Root::adEventNoted},
      Row{Handler::onLeaveApplication, "onLeaveApplication", &Root::adEventNoted},
      Row{Handler::playSound, "playSound", &Root::playSound},
  };
}

// How many handlers there are; the handler table holds one row for each, in this order.
inline constexpr size_t kHandlerCount = size_t(Handler::playSound) + 1;

// The handler's name, as the game's controls call it, from the handler table.
std::string_view handlerName(Handler handler);

std::optional<Handler> handlerByName(std::string_view name);

}  // namespace zarvella
