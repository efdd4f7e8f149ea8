// Leaderboards, the store and social links, and the share buttons with their bonus.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

// The wait between asking for sign-in and showing the boards. It is a fixed delay: the display
// does not depend on what the sign-in reported.
constexpr double kLeaderboardsAfterSignInMs = 1500;
constexpr std::string_view kNewWindow = "_blank";

// The addresses the game opens, from the build's settings.
std::string storePageAddress(const ServiceSettings& settings) {
  return "https://" + settings.STORE_HOST + "/store/apps/details?id=" + settings.STORE_APP_ID;
}

std::string developerPageAddress(const ServiceSettings& settings) {
  return "https://" + settings.STORE_HOST + "/store/apps/developer?id=" + settings.DEVELOPER_ID;
}

std::string socialPageAddress(const ServiceSettings& settings) {
  return "https://" + settings.FACEBOOK_HOST + "/" + settings.SOCIAL_PAGE;
}

// The store page goes inside each share link, so all three buttons advertise the same address. Any
// handler other than tweeter and facebook falls to the last case.
std::string shareAddress(const ServiceSettings& settings, Handler button) {
  switch (button) {
    case Handler::tweeter:
      return "http://" + settings.TWITTER_HOST + "/home?status=" + storePageAddress(settings) +
             " Play Zarvella";
    case Handler::facebook:
      return "https://" + settings.FACEBOOK_HOST +
             "/sharer/sharer.php?u=" + storePageAddress(settings) + "&t=My+Title";
    default:
      return "https://" + settings.GOOGLEPLUS_HOST + "/share?url=" + storePageAddress(settings);
  }
}

}  // namespace

// Boot runs this before the title screen is entered, so the note on the boards is ready when
// showStoreNotice looks for it, even where the service is unsupported. gamesClient_ turns true
// last, after the boards are named and sign-in is asked for; the other methods test it before they
// touch the service.
void GameRoot::startGamesService() {
  noteSavedBoards();  // told on the title, with the saved game's troubles
  if (!platform_.system.gamesSupported()) return;
  platform_.games.create();
  platform_.games.nameLeaderboard(settings_.STREAK_LEADERBOARD_ID, "Longest streak");
  platform_.games.nameLeaderboard(settings_.SCORE_LEADERBOARD_ID, "Total score");
  platform_.games.signIn();
  gamesClient_ = true;
}

// Where the games service is missing there is no client: the submissions and the display do
// nothing, and the actions that call them go on.
void GameRoot::submitStreak() {
  if (gamesClient_) platform_.games.submitScore(settings_.STREAK_LEADERBOARD_ID, ghiciteConsecutiv);
}

// Sends the running total kept in progress, not level.totalScore, which is where the share bonus
// goes.
void GameRoot::submitTotal() {
  if (gamesClient_) platform_.games.submitScore(settings_.SCORE_LEADERBOARD_ID, progress.REALscore);
}

// The guard comes off first: the boards may cover the game, and an armed guard would quit the app
// soon after it went to the background.
void GameRoot::gotoLeaderboards(const PointerEvent&) {
  disarmGuard();
  if (gamesClient_) platform_.games.signIn();
  // The callback holds a bare this, so the GameRoot must still exist when the timer fires.
  platform_.timers.start(kLeaderboardsAfterSignInMs, [this] {
    if (gamesClient_) platform_.games.showLeaderboards();
  });
}

void GameRoot::openDeveloperPage(const PointerEvent&) {
  platform_.opener.open(developerPageAddress(settings_), kNewWindow);
}

void GameRoot::ratenow(const PointerEvent&) {
  platform_.opener.open(storePageAddress(settings_), "");
  if (Element* review = element(ElementName::review)) review->visible = false;
  // Set before save, which is given only the key and not the value.
  progress.rategamenow = 2;
  save(StoreKey::RateGameNow);
}

// Leaves rategamenow as it was and saves nothing, unlike ratenow.
void GameRoot::ratelater(const PointerEvent&) {
  if (Element* review = element(ElementName::review)) review->visible = false;
}

void GameRoot::likefbpage(const PointerEvent&) {
  disarmGuard();
  platform_.opener.open(socialPageAddress(settings_), kNewWindow);
}

void GameRoot::facebook(const PointerEvent& event) {
  share(event, Handler::facebook);
}
void GameRoot::tweeter(const PointerEvent& event) {
  share(event, Handler::tweeter);
}
void GameRoot::google(const PointerEvent& event) {
  share(event, Handler::google);
}

// Each tap opens the link and changes the button's picture, but the bonus is paid once per button
// for as long as its flag in level stays set.
void GameRoot::share(const PointerEvent& event, Handler button) {
  disarmGuard();
  platform_.opener.open(shareAddress(settings_, button), kNewWindow);
  if (event.currentTarget) event.currentTarget->showPicture(3);
  // A reference, not a copy: setting used at the end marks the flag in level itself.
  bool& used = button == Handler::tweeter    ? level.tweeter_apasat
               : button == Handler::facebook ? level.facebook_apasat
                                             : level.google_apasat;
  int32_t bonus = button == Handler::tweeter    ? kTweeterBonus
                  : button == Handler::facebook ? kFacebookBonus
                                                : kGoogleBonus;
  if (used) return;
  level.totalScore += bonus;
  // The bonus is already in level.totalScore here, so a missing text element costs only the
  // display.
  if (Element* adjustments = element(ElementName::text1))
    adjustments->writeNumber(level.totalScore);
  used = true;
}

}  // namespace zarvella
