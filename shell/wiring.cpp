// The wiring of the game screen: which handlers each control gets, in the order of the rows, so
// that when one tap runs several handlers the first registered runs first.

#include <string_view>
#include <vector>

#include "core/game_root.hpp"

namespace zarvella {

namespace {

using H = Handler;
using E = PointerEventType;

enum class Source { Game, QuitDialog, Frame };

struct Row {
  Source source;
  std::string_view path;  // below the game screen's top, or the quit dialog's; "*" for the stickers
  E event;
  std::vector<H> handlers;
};

const std::vector<Row>& gameWiring() {
  static const std::vector<Row> rows = {
      {Source::Game,
       "TUTORIAL/tut1/close_tutorial1",
       E::Click,
       {H::click_close_tutorial1, H::gameclickbutton}},
      {Source::Game, "TUTORIAL/tut1/close_tutorial1", E::Over, {H::over_close_tutorial1}},
      {Source::Game, "TUTORIAL/tut1/close_tutorial1", E::Out, {H::out_close_tutorial1}},
      {Source::Game, "*", E::Click, {H::dispare}},
      {Source::Game, "variante", E::Over, {H::mouse_over_variante}},
      {Source::Game, "variante", E::Out, {H::mouse_out_variante}},
      {Source::Game,
       "variante/varianta_corecta",
       E::Click,
       {H::variante, H::gamecorrectbutton, H::shufflearray}},
      {Source::Game,
       "variante/varianta_gresita1",
       E::Click,
       {H::variante_gresiteunu, H::gamewrongbutton}},
      {Source::Game,
       "variante/varianta_gresita2",
       E::Click,
       {H::variante_gresitedoi, H::gamewrongbutton}},
      {Source::Game,
       "variante/varianta_gresita3",
       E::Click,
       {H::variante_gresitetrei, H::gamewrongbutton}},
      {Source::Game, "extra/hint_info", E::Click, {H::arata_hintul}},
      {Source::Game, "extra/hint_info", E::Over, {H::in_idea_hint}},
      {Source::Game, "extra/hint_info", E::Out, {H::out_idea_hint}},
      {Source::Game, "extra/hint_info", E::Click, {H::gameclickbutton}},
      {Source::Game, "FIRST_FRAME", E::Click, {H::go_to_first_frame, H::camera_shutter}},
      {Source::Game, "FIRST_FRAME", E::Over, {H::OVER_go_to_first_frame}},
      {Source::Game, "FIRST_FRAME", E::Out, {H::OUT_go_to_first_frame}},
      {Source::Game, "tryagainend/try_again", E::Click, {H::tryyes, H::gameclickbutton}},
      {Source::Game, "tryagain/try_yes", E::Click, {H::tryyes, H::gameclickbutton}},
      {Source::Game, "tryagain/try_no", E::Click, {H::tryno, H::gameclickbutton}},
      {Source::QuitDialog, "yesBtn_mc", E::Click, {H::gameclickbutton}},
      {Source::QuitDialog, "noBtn_mc", E::Click, {H::gameclickbutton}},
      {Source::Game, "extra/facebook_button", E::Click, {H::gameclickbutton, H::facebook}},
      {Source::Game, "extra/tweeter_button", E::Click, {H::gameclickbutton, H::tweeter}},
      {Source::Game, "greatJob/next_photo", E::Click, {H::gameclickbutton, H::nextF}},
      {Source::Game, "review/later", E::Click, {H::gameclickbutton, H::ratelater}},
      {Source::Game, "review/now", E::Click, {H::gameclickbutton, H::ratenow}},
      {Source::Game, "extra/highscorebtn", E::Click, {H::gameclickbutton, H::gotoLeaderboards}},
      {Source::Frame, "", E::Click, {H::star}},
      {Source::Game, "greatJob/next_photo", E::Over, {H::nextF_over}},
      {Source::Game, "greatJob/next_photo", E::Out, {H::nextF_out}},
      {Source::Game, "adds/vorlane", E::Click, {H::gotoflag, H::gameclickbutton}},
      {Source::Game, "extra/highscorebtn", E::Over, {H::pehighscore}},
      {Source::Game, "extra/highscorebtn", E::Out, {H::outhighscore}},
      {Source::Game, "extra/tweeter_button", E::Over, {H::over_tweeter}},
      {Source::Game, "extra/tweeter_button", E::Out, {H::out_tweeter}},
      {Source::Game, "extra/facebook_button", E::Over, {H::over_facebook}},
      {Source::Game, "extra/facebook_button", E::Out, {H::out_facebook}},
      {Source::Game, "extra/google_button", E::Click, {H::google, H::gameclickbutton}},
      {Source::Game, "extra/google_button", E::Over, {H::over_google}},
      {Source::Game, "extra/google_button", E::Out, {H::out_google}},
      {Source::Game, "moregames", E::Click, {H::gomoregames, H::gameclickbutton}},
      {Source::Game, "review/likepage", E::Click, {H::likefbpage, H::gameclickbutton}},
      {Source::Game, "review/likepage", E::Over, {H::over_gameclickbutton}},
      {Source::Game, "review/likepage", E::Out, {H::out_gameclickbutton}},
  };
  return rows;
}

}  // namespace

void GameRoot::wireGame() {
  for (const Row& row : gameWiring()) {
    if (row.source == Source::Frame) {
      for (Handler handler : row.handlers) frameHandlers_.add(handler);
      continue;
    }
    std::vector<Element*> controls;
    if (row.path == "*") {
      for (int n = 1; n <= 40; ++n) {
        controls.push_back(element({"stichere", "sticker" + std::to_string(n)}));
      }
    } else {
      Element* top = row.source == Source::QuitDialog ? confirmQuit_mc.get() : screenTop_.get();
      controls.push_back(top ? top->findPath(row.path) : nullptr);
    }
    for (Element* control : controls) {
      if (!control) continue;
      for (Handler handler : row.handlers) control->handlers(row.event).add(handler);
    }
    // The layout draw comes right after the deck draw is wired, and adds its own handler last.
    if (row.path == "variante/varianta_corecta") setupNum();
  }
}

}  // namespace zarvella
