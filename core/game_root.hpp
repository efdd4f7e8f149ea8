#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/content.hpp"
#include "core/element.hpp"
#include "core/pointer_router.hpp"
#include "core/store_record.hpp"
#include "platform/platform.hpp"

namespace zarvella {

enum class ScreenId { Boot, Titlescreen, PRELOADER, GAME };

std::string_view screenName(ScreenId screen);

// The application's root: it owns every game variable, the progress store's handle and the
// screen that shows, and every handler of the game is one of its operations.
class GameRoot final : public FrameClient, public HandlerSink, public ClipActionSink {
 public:
  GameRoot(Platform& platform, GameContent content);

  // Starts the app on the boot screen.
  void start();

  // ---- Screens and the pointer
  // Leaves the screen that shows for the named one and runs its entry action; entering the screen
  // that shows does nothing.
  void enterScreen(ScreenId screen);
  ScreenId currentScreen() const { return current_; }
  // The top element of the screen that shows.
  const std::shared_ptr<Element>& screenTop() const { return screenTop_; }
  // What the stage shows, bottom first: the screen, then the quit dialog while it is shown.
  std::vector<std::shared_ptr<Element>> stageRoots() const;
  // An element of the screen that shows by its path below the top, or nullptr.
  Element* element(std::initializer_list<std::string_view> path) const;
  PointerRouter& pointer() { return pointer_; }
  // The quit dialog, built once for the whole run.
  const std::shared_ptr<Element>& quitDialog() const { return confirmQuit_mc; }
  HandlerList<Handler>& tickHandlers() { return frameHandlers_; }

  // FrameClient
  void pointerMoved(double x, double y) override;
  void tapped(double x, double y) override;
  bool keyPressed(Key key) override;
  void activated() override;
  void deactivated() override;
  void advanceClips() override;
  void runTickHandlers() override;

  // HandlerSink, ClipActionSink
  void invoke(Handler handler, const PointerEvent& event) override;
  void onClipAction(Element& clip, ClipAction action) override;

  // ---- Game variables
  double gamelevel = 0;
  std::shared_ptr<NumberList> myArray;  // the deck; the store holds this very list
  int32_t randomGen = 0;
  int32_t randomNum = 0;
  double ghiciteConsecutiv = 0;
  int32_t REALscore = 0;
  int32_t totalScore = 0;
  int32_t score_stickere = 400;
  int32_t levelscore = 0;
  double final_score = 0;
  double rategamenow = 1;

  // ---- Score constants
  int32_t score = 10;
  int32_t score_hint = 50;
  int32_t score_variante_gresite = 100;
  int32_t score_facebook = 50;
  int32_t score_tweeter = 50;
  int32_t score_google = 50;

  // ---- Once-per-level flags: 1 while unused in the level, 2 once used
  double hint_apasat = 1;
  double varianta_gresita_apasata1 = 1;
  double varianta_gresita_apasata2 = 1;
  double varianta_gresita_apasata3 = 1;
  double facebook_apasat = 1;
  double tweeter_apasat = 1;
  double google_apasat = 1;

  // ---- Back key
  double backNumber = 0;

  // ---- Saved progress (game_state.cpp)
  ProgressStore* cookie = nullptr;
  void resetState();
  void loadProgress();
  // Puts the value under the key and saves the whole store at once.
  void storeValue(std::string_view key, StoreValue value);

  // ---- Deck and answer layouts (deck_draws.cpp)
  using LayoutOperation = void (GameRoot::*)();
  std::vector<LayoutOperation> functions;
  void shufflearray(const PointerEvent& event);
  void shuffle(NumberList& list);
  int32_t randBetween(int32_t low, int32_t high);
  void displayRandomNum();
  void setupNum();
  void randomNumEvent(const PointerEvent& event);
  void varianta1();
  void varianta2();
  void varianta3();
  void varianta4();
  void buildFunctions();
  // The restart's draw from a new deck 1 to 200, without a shuffle and without a save.
  void freshDeckDraw();

  // ---- Question bank (questions.cpp)
  // Puts question q on the game screen in the layout randomNum; a number that names no question
  // changes nothing.
  void applyQuestion(int32_t q);
  // The intro question's texts, with the answer buttons left at their laid-out places.
  void showIntroQuestion();
  const QuestionBank& bank() const { return content_.bank; }

 private:
  void runEntryAction(ScreenId screen);
  void titlescreenEntry();
  void gameEntry();
  void placeAnswers(size_t layoutNumber);
  void writeNames(const QuestionEntry& entry);
  void writeCaptionAndHint(const QuestionEntry& entry);
  void setText(std::initializer_list<std::string_view> path, const std::string& text);
  void log(std::string_view text) { platform_.log.line(text); }

  Platform& platform_;
  GameContent content_;
  ScreenId current_ = ScreenId::Boot;
  bool started_ = false;
  std::shared_ptr<Element> screenTop_;
  std::shared_ptr<Element> Titlescreen;
  std::shared_ptr<Element> PRELOADER;
  std::shared_ptr<Element> GAME;
  std::shared_ptr<Element> confirmQuit_mc;
  bool quitDialogShown_ = false;
  PointerRouter pointer_;
  HandlerList<Handler> frameHandlers_;
};

}  // namespace zarvella
