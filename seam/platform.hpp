#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "seam/stage_view.hpp"
#include "seam/store_record.hpp"

namespace zarvella {

// One-shot timers: the action runs once, after the delay, on the game's thread.
class Timers {
 public:
  virtual void start(double delayMs, std::function<void()> action) = 0;

 protected:
  ~Timers() = default;
};

enum class TweenProperty { Position, Opacity };

enum class Easing { Linear, EaseOut };

struct TweenRequest {
  std::shared_ptr<Placement> element;  // shared, so a tween that outlives its screen stays safe
  TweenProperty property = TweenProperty::Position;
  double targetX = 0;  // the target place, or in targetX the target opacity
  double targetY = 0;
  double seconds = 0;  // 0 sets the target at once (after the delay)
  double delaySeconds = 0;
  bool replacing = true;  // replaces a running tween of the same element and property
  Easing easing = Easing::EaseOut;
};

// Slides and fades, stepped on the display tick.
class Tweens {
 public:
  virtual void start(const TweenRequest& request) = 0;

 protected:
  ~Tweens() = default;
};

// Uniform reals in [0, 1).
class RandomSource {
 public:
  virtual double next() = 0;

 protected:
  ~RandomSource() = default;
};

// The debug log: fixed lines for the developer, never shown to the player.
class DebugLog {
 public:
  virtual void line(std::string_view text) = 0;

 protected:
  ~DebugLog() = default;
};

// The game's content files (layouts, the question bank), by path inside the content folder.
class ContentSource {
 public:
  virtual std::optional<std::string> read(std::string_view path) = 0;

 protected:
  ~ContentSource() = default;
};

// The progress store as the game sees it: a record of named values, saved whole on request.
class ProgressStore {
 public:
  virtual StoreRecord& record() = 0;
  // Writes the whole record; the game never examines the outcome.
  virtual void save() = 0;
  // Saves from now on make one step of the game together (a right answer's deck, pending
  // question, score and level): each is kept in the record, and none reaches the device until
  // commitSaves writes the record as it then stands, in one write. dropHeldSaves forgets them:
  // the record goes back to what the device holds. A kill or a quit before the commit leaves the
  // device as it was before the step.
  virtual void holdSaves() = 0;
  virtual void commitSaves() = 0;
  virtual void dropHeldSaves() = 0;
  // The record holds something the game cannot use: its files are kept aside under a new name
  // and the record starts empty. Returns the line that says what was done.
  virtual std::string setAside(std::string_view reason) = 0;

 protected:
  ~ProgressStore() = default;
};

struct OpenedStore {
  ProgressStore* store = nullptr;
  std::string notice;  // one debug line when the saved file could not be used, else empty
};

class ProgressStores {
 public:
  // Opening the same name again in one run gives the same record.
  virtual OpenedStore open(std::string_view name) = 0;

 protected:
  ~ProgressStores() = default;
};

using PlaybackId = uint64_t;

class SoundPlayer {
 public:
  virtual PlaybackId play(std::string_view asset, double startMs) = 0;
  virtual void stop(PlaybackId playback) = 0;
  virtual double positionMs(PlaybackId playback) = 0;
  // Told once when the playback reaches its end; a stopped playback never reports an end.
  virtual void onEnd(PlaybackId playback, std::function<void()> action) = 0;
  virtual void stopAll() = 0;

 protected:
  ~SoundPlayer() = default;
};

// Where the player's saved game lives, so that the game tells of it in the player's terms.
enum class SavedGameHome {
  DataFolder,  // files in the game's data folder
  Browser,     // the browser's storage of the page
};

class SystemServices {
 public:
  virtual SavedGameHome savedGameHome() = 0;
  virtual void quit() = 0;
  virtual void setKeepAwake(bool keepAwake) = 0;
  virtual double dotsPerInch() = 0;
  virtual double horizontalResolution() = 0;
  virtual bool gamesSupported() = 0;

 protected:
  ~SystemServices() = default;
};

class AddressOpener {
 public:
  // The address goes to the system's opener as it is; window is the window name, or empty.
  virtual void open(std::string_view address, std::string_view window) = 0;

 protected:
  ~AddressOpener() = default;
};

enum class BannerSize { MediumRectangle, Leaderboard, Phone };
enum class HorizontalAlign { Left, Center };
enum class VerticalAlign { Top, Bottom };

class AdClient {
 public:
  virtual bool supported() = 0;
  virtual void initialise(std::string_view unit) = 0;
  virtual void selectUnit(std::string_view unit) = 0;
  // A failure comes back as its message, never as an exception.
  virtual std::optional<std::string> showBanner(BannerSize size, HorizontalAlign h,
                                                VerticalAlign v) = 0;
  virtual std::optional<std::string> removeBanner() = 0;
  virtual void loadInterstitial(std::string_view unit, bool showWhenLoaded) = 0;

 protected:
  ~AdClient() = default;
};

class GamesClient {
 public:
  virtual void create() = 0;
  virtual void signIn() = 0;
  virtual void submitScore(std::string_view leaderboard, double value) = 0;
  virtual void showLeaderboards() = 0;
  // The words the display titles a leaderboard with, in place of its identifier.
  virtual void nameLeaderboard(std::string_view leaderboard, std::string_view title) = 0;
  // What reading the player's saved leaderboards found wrong, as one debug line, or empty.
  virtual std::string savedBoardsNotice() = 0;

 protected:
  ~GamesClient() = default;
};

// What the display runtime is told besides the element trees it draws.
class Display {
 public:
  virtual void screenEntered(std::string_view name) = 0;
  virtual void pointerInputChanged(bool on) = 0;
  // Pictures the game will show before long (the game screen's, while the title and the
  // preloader show; the next question's car): a platform that fetches its pictures has them
  // fetched and decoded before their moment comes, and holds them for the whole run where keep
  // says so (what every level shows), or else until they have been shown.
  virtual void picturesAhead(std::string_view art, int first, int last, bool keep) = 0;

 protected:
  ~Display() = default;
};

// Every door to the outside, handed to the game at start.
struct Platform {
  Timers& timers;
  Tweens& tweens;
  RandomSource& random;
  ProgressStores& stores;
  DebugLog& log;
  ContentSource& content;
  SoundPlayer& sound;
  SystemServices& system;
  AddressOpener& opener;
  AdClient& ads;
  GamesClient& games;
  Display& display;
};

// The keys the game knows. The platforms translate their own (keyboard, game controller) into
// these; the game's key handler receives every one, and key play turns the playing keys into
// taps on the controls.
enum class Key {
  Back,     // Escape, the phone's back key, a game controller's B
  Other,    // any key without a part in play
  Answer1,  // 1 to 4: the answer buttons in their reading order on screen
  Answer2,
  Answer3,
  Answer4,
  Hint,           // H
  Press,          // Enter, Space, a game controller's A: the focused control, else the primary one
  FocusNext,      // Tab: the next control in reading order
  FocusPrevious,  // Shift+Tab
  FocusUp,        // the arrows and the controller's pad: the nearest control that way
  FocusDown,
  FocusLeft,
  FocusRight,
};

// The ad client's five events.
enum class AdEvent { FailedToReceive, Received, ScreenPresented, ScreenDismissed, LeftApplication };

// The event's name, as the game's handler of it is called.
constexpr std::string_view adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::FailedToReceive:
      return "onFailedReceiveAd";
    case AdEvent::Received:
      return "onReceiveAd";
    case AdEvent::ScreenPresented:
      return "onScreenPresented";
    case AdEvent::ScreenDismissed:
      return "onScreenDismissed";
    case AdEvent::LeftApplication:
      return "onLeaveApplication";
  }
  return "";
}

// What the platform's frame loop drives in the game, one call at a time.
class FrameClient {
 public:
  // Starts the game; the platform calls it once, before its first frame.
  virtual void start() = 0;
  // What to draw.
  virtual const StageView& stage() const = 0;
  virtual void pointerMoved(double x, double y) = 0;
  virtual void tapped(double x, double y) = 0;
  // Returns true when the game suppressed the key's default action.
  virtual bool keyPressed(Key key) = 0;
  virtual void activated() = 0;
  virtual void deactivated() = 0;
  virtual void adEventArrived(AdEvent event) = 0;
  virtual void advanceClips() = 0;
  virtual void runTickHandlers() = 0;

 protected:
  ~FrameClient() = default;
};

}  // namespace zarvella
