#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/content.hpp"
#include "core/element.hpp"
#include "core/element_names.hpp"
#include "core/pointer_router.hpp"
#include "core/saved_progress.hpp"
#include "core/score_rules.hpp"
#include "seam/platform.hpp"
#include "seam/store_record.hpp"
#include "services/settings.hpp"
#include "shell/key_play.hpp"
#include "shell/notice_text.hpp"
#include "shell/wiring.hpp"

namespace zarvella {

enum class ScreenId { Boot, Titlescreen, PRELOADER, GAME };

std::string_view screenName(ScreenId screen);

// A key press as its handlers see it: the key, and whether the platform's own use of it (the
// back key closing the app) is kept from happening.
struct KeyPress {
  Key key;
  bool suppressDefault = false;
};

// The handler of the game that an ad event goes to.
Handler adEventHandler(AdEvent event);

// A visit of a screen, as a step started in it sees it when it fires: the visit's own tree, and
// whether that visit still shows. A step whose visit has ended still runs; it may then touch only
// the discarded elements of its own visit, never the screen shown since. The step does not keep
// the tree alive: once nothing else holds a discarded tree, the step finds nothing in it.
struct Visit {
  uint64_t number = 0;
  std::weak_ptr<Element> top;
  bool stillShown = false;
  // The named element of the visit's own tree while it stands, or nullptr.
  Element* find(ElementName name) const;
};

// The figures of one level, and which of its once-a-level penalties and bonuses are used.
struct LevelState {
  int32_t totalScore = 0;  // the level's adjustments: penalties and share bonuses
  int32_t levelscore = 0;
  int32_t score_stickere = kStickerBudget;
  bool hint_apasat = false;
  bool varianta_gresita_apasata1 = false;
  bool varianta_gresita_apasata2 = false;
  bool varianta_gresita_apasata3 = false;
  bool facebook_apasat = false;
  bool tweeter_apasat = false;
  bool google_apasat = false;
};

// The application's root: it owns every game variable, the progress store's handle and the
// screen that shows, and every handler of the game is one of its operations.
class GameRoot final : public FrameClient,
                       public StageView,
                       public HandlerSink,
                       public ClipActionSink {
 public:
  GameRoot(Platform& platform, GameContent content, ServiceSettings settings = buildSettings());

  // Starts the app on the boot screen.
  void start() override;
  const StageView& stage() const override { return *this; }
  void forEachShown(const std::function<void(const DrawnElement&)>& draw) const override;
  StageSize stageSize() const override;

  // ---- Screens and the pointer
  // Leaves the screen that shows for the named one and runs its entry action; entering the screen
  // that shows does nothing.
  void enterScreen(ScreenId screen);
  ScreenId currentScreen() const { return current_; }
  // The top element of the screen that shows.
  const std::shared_ptr<Element>& screenTop() const { return screenTop_; }
  // What the stage shows, bottom first: the screen, then the quit dialog while it is shown.
  std::vector<std::shared_ptr<Element>> stageRoots() const;
  // A named element of the screen that shows, or of the quit dialog; nullptr while its screen
  // does not show. The layouts hold every name, checked at start-up.
  Element* element(ElementName name) const { return named_[static_cast<size_t>(name)]; }
  // The 40 stickers of the game screen, in their number's order; empty while it does not show.
  std::span<Element* const> stickers() const;
  // An element of the screen that shows by a path of names below its top, or nullptr: for tools
  // and tests, which name elements as a script does.
  Element* findOnScreen(std::initializer_list<std::string_view> path) const;
  PointerRouter& pointer() { return pointer_; }
  // The quit dialog, built once for the whole run.
  const std::shared_ptr<Element>& quitDialog() const { return confirmQuit_mc; }
  bool quitDialogShown() const { return quitDialogShown_; }
  HandlerList<Handler>& tickHandlers() { return frameHandlers_; }
  // The handlers registered on the app's key presses, foreground and background events.
  HandlerList<Handler>& keyHandlers() { return keyHandlers_; }
  HandlerList<Handler>& activateHandlers() { return activateHandlers_; }
  HandlerList<Handler>& deactivateHandlers() { return deactivateHandlers_; }
  HandlerList<Handler>& adEventHandlers() { return adEventHandlers_; }
  const ServiceSettings& settings() const { return settings_; }
  void adEventArrived(AdEvent event) override;
  // The ad client's events: a failure is noted in the debug log; the others ask nothing.
  void onFailedReceiveAd();
  void adEventNoted();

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
  SavedProgress progress;
  int32_t randomNum = 0;
  double ghiciteConsecutiv = 0;

  // ---- The level under way: its figures and once-per-level flags, started afresh by startLevel
  LevelState level;
  void startLevel();

  // ---- Back key: on the game screen it opens the quit dialog, elsewhere it goes to the title
  bool backOpensQuitDialog = false;

  // ---- Key play (shell/key_play.cpp): keys become taps at the centre of the chosen control
  KeyPlay& keyPlay() { return keyPlay_; }
  const KeyPlay& keyPlay() const { return keyPlay_; }

  // ---- The notice over the title screen (shell/notice.cpp)
  void closeNotice(const PointerEvent& event);

  // ---- Sounds: an asset known by name, played as a new playback each time
  struct Sound {
    std::string asset;
  };

  // ---- Saved progress (game_state.cpp)
  // The progress store, or nullptr before the title screen and where the device keeps nothing.
  ProgressStore* progressStore() const { return store_; }
  void resetState();
  void loadProgress();
  // Puts the key's value from the saved progress into the record and saves it at once.
  void save(StoreKey key);

  // ---- Deck and answer layouts (deck_draws.cpp)
  using LayoutOperation = void (GameRoot::*)();
  // The four places of the answer buttons, chosen by randomNum.
  std::span<const LayoutOperation> answerLayouts() const { return answerLayouts_; }
  void shufflearray(const PointerEvent& event);
  void shuffle(NumberList& list);
  void displayRandomNum();
  void randomNumEvent(const PointerEvent& event);
  void varianta1();
  void varianta2();
  void varianta3();
  void varianta4();
  void buildAnswerLayouts();
  // The restart's draw from a new deck 1 to 200, without a shuffle and without a save.
  void freshDeckDraw();

  // ---- Start-up and screens (shell/flow.cpp)
  void playgame(const PointerEvent& event);
  void arataCloseAd(const Visit& preloader);
  void gotogame(const PointerEvent& event);
  void click_close_tutorial1(const PointerEvent& event);
  // Every hover pair: visual state 2 of the element under the pointer on over, 1 on out.
  void hoverOver(const PointerEvent& event);
  void hoverOut(const PointerEvent& event);

  // ---- Every screen's wiring (shell/wiring.cpp): registering and removing by the tags
  // Registers every row of the table; a table of a widget finds its controls inside it.
  void wire(Wiring table, Element* within = nullptr);
  void registerTagged(Wiring table, WireTags tag);
  // Removes the tagged handlers, from every control or from the one given.
  void removeTagged(Wiring table, WireTags tag, const Element* only = nullptr);

  // ---- Answering and the level result (core/answering.cpp)
  void variante(const PointerEvent& event);
  void variante_gresiteunu(const PointerEvent& event);
  void variante_gresitedoi(const PointerEvent& event);
  void variante_gresitetrei(const PointerEvent& event);
  void delaycorrect(const Visit& visit);
  void delay_Gamelevel(const Visit& visit);
  void ShowButon(const Visit& visit);
  // The result sounds, by the level score: great, five stars, one star.
  void ShowSound(const Visit& visit);
  void ShowSoundmax(const Visit& visit);
  void ShowSoundmin(const Visit& visit);
  void star(const PointerEvent& event);

  // ---- Hint board and stickers (core/aids.cpp)
  void arata_hintul(const PointerEvent& event);
  void dispare(const PointerEvent& event);
  void slideHintBoardHome();
  void slideHintBoard(double y);
  void rearmHint();
  void rearmStickers();

  // ---- Next level, end of game, restart (core/next_level.cpp)
  void nextF(const PointerEvent& event);
  void go_to_first_frame(const PointerEvent& event);
  void tryno(const PointerEvent& event);
  void tryyes(const PointerEvent& event);

  // ---- Back key, quit dialog, background exit (shell/back_key.cpp)
  void handleKeyDown(KeyPress& press);
  void yesTapped(const PointerEvent& event);
  void noTapped(const PointerEvent& event);
  void deactivare();
  void activare();
  void activatedez(const Visit& visit);
  void armGuard();
  void disarmGuard();

  // ---- Adverts (services/ads.cpp)
  void showAdPre();
  void showAdInterfaces();
  void showAdInterfaces2();
  void showAdBackbutton();
  void preloadInterstitialAd();
  void destroyAd();
  void showSizedBanner(const std::string& unit, HorizontalAlign align);

  // ---- Leaderboards, links, shares (services/sharing.cpp)
  void startGamesService();
  void submitStreak();
  void submitTotal();
  void gotoLeaderboards(const PointerEvent& event);
  void openDeveloperPage(const PointerEvent& event);
  void ratenow(const PointerEvent& event);
  void ratelater(const PointerEvent& event);
  void likefbpage(const PointerEvent& event);
  void facebook(const PointerEvent& event);
  void tweeter(const PointerEvent& event);
  void google(const PointerEvent& event);
  void share(const PointerEvent& event, Handler button);

  // ---- Sound (audio/sounds.cpp)
  void play(const Sound& sound);
  void gameclickbutton(const PointerEvent& event);
  void gamewrongbutton(const PointerEvent& event);
  void gamecorrectbutton(const PointerEvent& event);
  void camera_shutter(const PointerEvent& event);
  void titlescreen_next_sound(const PointerEvent& event);
  void startWind();
  void setUpMusic(Element& widget);
  void playSound(const PointerEvent& event);

  // ---- Question bank (questions.cpp)
  // Puts question q on the game screen in the layout randomNum; a number that names no question
  // changes nothing.
  void applyQuestion(int32_t q);
  // The intro question's texts, with the answer buttons left at their laid-out places.
  void showIntroQuestion();
  const QuestionBank& bank() const { return content_.bank; }

 private:
  void runEntryAction(ScreenId screen);
  void bootEntry();
  void titlescreenEntry();
  // Asks the platform for the game screen's pictures ahead of their moment: every picture of the
  // screen, but of a strip of car pictures only the question at hand.
  void askForGamePictures();
  void askForCar(int picture);
  void preloaderEntry();
  void preloaderBuilt(Element& preloader);
  void gameEntry();
  using WireAction =
      std::function<void(Element* control, HandlerList<Handler>&, Handler, WireTags)>;
  void forEachWire(Wiring table, Element* within, bool runDraws, const WireAction& action);
  void invokeOnKey(Handler handler, KeyPress& press);
  void invokeOnApp(Handler handler);
  void wrongAnswer(bool& used);
  void showQuitDialog();
  // The one way a step belongs to the visit of the screen it was started in: it is given that
  // visit when it fires, with whether the visit still shows. The visit's tree is the screen that
  // shows, or the one being built when a step starts while its screen is put together.
  using VisitStep = void (GameRoot::*)(const Visit&);
  void startStep(double delayMs, VisitStep step, std::shared_ptr<Element> tree = nullptr);
  struct MusicWidget {
    bool AutoPlay = true;
    bool iPlaying = false;
    double pausePosition = 0;
    Sound snd;
    PlaybackId channel = 0;
    std::shared_ptr<Element> playButton;
  };
  void startMusic(const std::shared_ptr<MusicWidget>& widget, double atMs);
  void placeAnswers(size_t layoutNumber);
  void writeNames(const QuestionEntry& entry);
  void writeCaptionAndHint(const QuestionEntry& entry);
  void setText(ElementName name, const std::string& text);
  // Finds the named elements of a tree just built, or forgets those of a screen left.
  void resolveNames(Tree tree, Element* top);
  void log(std::string_view text) { platform_.log.line(text); }
  // Keeps a line of the progress store for the player, when it says the saves could not be used.
  void noteStoreLine(const std::string& line);
  void noteSavedBoards();
  void showStoreNotice();

  Platform& platform_;
  ProgressStore* store_ = nullptr;
  std::vector<LayoutOperation> answerLayouts_;
  std::string PUBLISHER_ID;
  double adScaleFactor = 1;
  Sound wind, titlescreen_next, game_buttons, wronganswer, correctanswer, camera;
  Sound greatjobSound, fiveSound, oneSound;
  PlaybackId stop_wind = 0;
  GameContent content_;
  ServiceSettings settings_;
  bool gamesClient_ = false;
  uint64_t visits_ = 0;  // screens entered so far: the number of the visit that shows
  std::shared_ptr<MusicWidget> music_;
  HandlerList<Handler> keyHandlers_;
  HandlerList<Handler> activateHandlers_;
  HandlerList<Handler> deactivateHandlers_;
  HandlerList<Handler> adEventHandlers_;
  ScreenId current_ = ScreenId::Boot;
  bool started_ = false;
  std::shared_ptr<Element> screenTop_;
  std::shared_ptr<Element> confirmQuit_mc;
  bool quitDialogShown_ = false;
  PointerRouter pointer_;
  HandlerList<Handler> frameHandlers_;
  std::array<Element*, kElementNameCount> named_{};
  std::array<Element*, kStickerCount> stickers_{};
  KeyPlay keyPlay_;
  NoticeFacts notice_;  // for the player, shown over the next title screen
};

}  // namespace zarvella
