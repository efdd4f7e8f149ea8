/*
 * Ties each name the game's rules use for an element to its tree, its path there and its kind. An
 * enumerator's value is the index of its row, so a lookup needs no search, and a compile-time
 * check keeps the two lists in step. The content check reads the rows to refuse layouts that lack
 * an element, and the game root walks them to fill its pointers. A renamed or moved element
 * therefore needs its row and its layout changed together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/element.hpp"

namespace zarvella {

// The trees the game's named elements stand in: the three screens that hold controls, and the
// quit dialog, which is built once and outlives them.
enum class Tree : uint8_t { Titlescreen, PRELOADER, GAME, QuitDialog };

// Every element the game's rules drive, by a name checked at compile time. The layouts must hold
// each one at its path and of its kind: start-up fails, naming it, where one is missing.
enum class ElementName : uint8_t {
  play_btn,
  light1,
  notice,
  notice_text,
  // An Animation by its row, despite the name: whether it draws depends on its art, not on a text.
  loading_text,
  closeAd,
  addsPre,
  // The dialog's buttons belong to a tree of their own, so resolving or forgetting a screen's
  // names leaves their pointers alone.
  yesBtn_mc,
  noBtn_mc,
  poze,
  // The group that holds the numbered stickers, which have no names here; resolveNames finds them
  // through this element.
  stichere,
  variante,
  // placeAnswers moves the three wrong buttons and the right one together, so their laid-out
  // places hold only until a layout operation runs.
  varianta_gresita1,
  varianta_gresita2,
  varianta_gresita3,
  varianta_corecta,
  // The text field inside varianta_gresita1. GameRoot::varianta1 is something else, the operation
  // that puts the buttons in layout 0.
  varianta1,
  varianta2,
  varianta3,
  varianta4,
  // Stands below answers, a parent that has no name of its own here; only the path mentions it.
  correct,
  wrong,
  hint_info,
  facebook_button,
  tweeter_button,
  google_button,
  highscorebtn,
  hintboard,
  hinturi,
  greatJob,
  // Named apart from poze because both elements are called poze in the GAME tree; ownName gives
  // poze for either.
  greatJob_poze,
  ANIMALname_greatJob,
  hinturi_GreatJob,
  gamelevel_GreatJob,
  realscore_greatJob,
  stars,
  next_photo,
  text1,
  text2,
  realscore,
  scor_level,
  game_level,
  ghiciteconsecutive,
  // shuffle writes progress.randomGen here, while randomNumText takes randomNum, the answer layout
  // from 0 to 3.
  randomNumberText,
  randomNumText,
  stars_highscore,
  review,
  now,
  later,
  likepage,
  // Close names to keep apart: tryagain and tryagainend are panels, and try_again is the button
  // inside tryagainend.
  tryagain,
  try_yes,
  try_no,
  tryagainend,
  try_again,
  FIRST_FRAME,
  TUTORIAL,
  // The path goes through tut1, so the button is not a direct child of TUTORIAL.
  close_tutorial1,
  vorlane,
  moregames,
  Audio1_31_play_btn  // keep last: kElementNameCount counts up to it
};

// The last enumerator has the value 60, which makes 61 rows. A name added after it would not be
// counted and would index past the tables sized by this.
inline constexpr size_t kElementNameCount = size_t(ElementName::Audio1_31_play_btn) + 1;

// The path leaves out the top's own name, because lookups begin among the top's children.
struct ElementNameRow {
  ElementName name;
  Tree tree;
  std::string_view path;  // below the tree's top, names joined by '/'
  ElementKind kind;
};

// One row per name, in the order of the enum.
inline constexpr std::array<ElementNameRow, kElementNameCount> kElementNames = {{
    {ElementName::play_btn, Tree::Titlescreen, "play_btn", ElementKind::Button},
    {ElementName::light1, Tree::Titlescreen, "light1", ElementKind::Picture},
    {ElementName::notice, Tree::Titlescreen, "notice", ElementKind::Panel},
    {ElementName::notice_text, Tree::Titlescreen, "notice/notice_text", ElementKind::TextField},
    {ElementName::loading_text, Tree::PRELOADER, "loading_text", ElementKind::Animation},
    {ElementName::closeAd, Tree::PRELOADER, "closeAd", ElementKind::Button},
    {ElementName::addsPre, Tree::PRELOADER, "addsPre", ElementKind::Button},
    {ElementName::yesBtn_mc, Tree::QuitDialog, "yesBtn_mc", ElementKind::Button},
    {ElementName::noBtn_mc, Tree::QuitDialog, "noBtn_mc", ElementKind::Button},
    {ElementName::poze, Tree::GAME, "poze", ElementKind::PictureStrip},
    {ElementName::stichere, Tree::GAME, "stichere", ElementKind::Group},
    {ElementName::variante, Tree::GAME, "variante", ElementKind::Group},
    {ElementName::varianta_gresita1, Tree::GAME, "variante/varianta_gresita1", ElementKind::Button},
    {ElementName::varianta_gresita2, Tree::GAME, "variante/varianta_gresita2", ElementKind::Button},
    {ElementName::varianta_gresita3, Tree::GAME, "variante/varianta_gresita3", ElementKind::Button},
    {ElementName::varianta_corecta, Tree::GAME, "variante/varianta_corecta", ElementKind::Button},
    {ElementName::varianta1, Tree::GAME, "variante/varianta_gresita1/varianta1",
     ElementKind::TextField},
    {ElementName::varianta2, Tree::GAME, "variante/varianta_gresita2/varianta2",
     ElementKind::TextField},
    {ElementName::varianta3, Tree::GAME, "variante/varianta_gresita3/varianta3",
     ElementKind::TextField},
    {ElementName::varianta4, Tree::GAME, "variante/varianta_corecta/varianta4",
     ElementKind::TextField},
    {ElementName::correct, Tree::GAME, "answers/correct", ElementKind::Animation},
    {ElementName::wrong, Tree::GAME, "answers/wrong", ElementKind::Animation},
    {ElementName::hint_info, Tree::GAME, "extra/hint_info", ElementKind::Button},
    {ElementName::facebook_button, Tree::GAME, "extra/facebook_button", ElementKind::Button},
    {ElementName::tweeter_button, Tree::GAME, "extra/tweeter_button", ElementKind::Button},
    {ElementName::google_button, Tree::GAME, "extra/google_button", ElementKind::Button},
    {ElementName::highscorebtn, Tree::GAME, "extra/highscorebtn", ElementKind::Button},
    {ElementName::hintboard, Tree::GAME, "hintboard", ElementKind::Panel},
    {ElementName::hinturi, Tree::GAME, "hintboard/boarduldehint/hinturi", ElementKind::TextField},
    {ElementName::greatJob, Tree::GAME, "greatJob", ElementKind::Panel},
    {ElementName::greatJob_poze, Tree::GAME, "greatJob/poze", ElementKind::PictureStrip},
    {ElementName::ANIMALname_greatJob, Tree::GAME, "greatJob/ANIMALname_greatJob",
     ElementKind::TextField},
    {ElementName::hinturi_GreatJob, Tree::GAME, "greatJob/panou_hinturi/hinturi_GreatJob",
     ElementKind::TextField},
    {ElementName::gamelevel_GreatJob, Tree::GAME, "greatJob/gamelevel_GreatJob",
     ElementKind::TextField},
    {ElementName::realscore_greatJob, Tree::GAME, "greatJob/realscore_greatJob",
     ElementKind::TextField},
    {ElementName::stars, Tree::GAME, "greatJob/stars", ElementKind::Gauge},
    {ElementName::next_photo, Tree::GAME, "greatJob/next_photo", ElementKind::Button},
    {ElementName::text1, Tree::GAME, "text1", ElementKind::TextField},
    {ElementName::text2, Tree::GAME, "text2", ElementKind::TextField},
    {ElementName::realscore, Tree::GAME, "realscore", ElementKind::TextField},
    {ElementName::scor_level, Tree::GAME, "scor_level", ElementKind::TextField},
    {ElementName::game_level, Tree::GAME, "game_level", ElementKind::TextField},
    {ElementName::ghiciteconsecutive, Tree::GAME, "ghiciteconsecutive", ElementKind::TextField},
    {ElementName::randomNumberText, Tree::GAME, "randomNumberText", ElementKind::TextField},
    {ElementName::randomNumText, Tree::GAME, "randomNumText", ElementKind::TextField},
    {ElementName::stars_highscore, Tree::GAME, "stars_highscore", ElementKind::Gauge},
    {ElementName::review, Tree::GAME, "review", ElementKind::Panel},
    {ElementName::now, Tree::GAME, "review/now", ElementKind::Button},
    {ElementName::later, Tree::GAME, "review/later", ElementKind::Button},
    {ElementName::likepage, Tree::GAME, "review/likepage", ElementKind::Button},
    {ElementName::tryagain, Tree::GAME, "tryagain", ElementKind::Panel},
    {ElementName::try_yes, Tree::GAME, "tryagain/try_yes", ElementKind::Button},
    {ElementName::try_no, Tree::GAME, "tryagain/try_no", ElementKind::Button},
    {ElementName::tryagainend, Tree::GAME, "tryagainend", ElementKind::Panel},
    {ElementName::try_again, Tree::GAME, "tryagainend/try_again", ElementKind::Button},
    {ElementName::FIRST_FRAME, Tree::GAME, "FIRST_FRAME", ElementKind::Button},
    {ElementName::TUTORIAL, Tree::GAME, "TUTORIAL", ElementKind::Panel},
    {ElementName::close_tutorial1, Tree::GAME, "TUTORIAL/tut1/close_tutorial1",
     ElementKind::Button},
    {ElementName::vorlane, Tree::GAME, "adds/vorlane", ElementKind::Button},
    {ElementName::moregames, Tree::GAME, "moregames", ElementKind::Button},
    {ElementName::Audio1_31_play_btn, Tree::GAME, "Audio1_31/play_btn", ElementKind::Button},
}};

// A row left out at the end is value-initialised and bears the value 0, play_btn, so a short table
// fails here just as a misplaced row does.
constexpr bool elementNamesFollowTheEnum() {
  for (size_t i = 0; i < kElementNames.size(); ++i) {
    if (kElementNames[i].name != static_cast<ElementName>(i)) return false;
  }
  return true;
}
static_assert(elementNamesFollowTheEnum(), "the element names' rows must follow the enum");

// Indexes without a search, which is right only because the row order is checked above.
constexpr const ElementNameRow& elementNameRow(ElementName name) {
  return kElementNames[static_cast<size_t>(name)];
}

// The last name of the element's path: its own name under its parent.
constexpr std::string_view ownName(ElementName name) {
  // For greatJob/poze the result is poze. Without a slash rfind gives npos, npos + 1 wraps to 0,
  // and the whole path is returned.
  std::string_view path = elementNameRow(name).path;
  return path.substr(path.rfind('/') + 1);
}

// The stickers, "sticker1" to "sticker40" inside stichere.
inline constexpr int kStickerCount = 40;
// Numbers are not padded: 7 gives sticker7. n counts from 1 and is not checked.
inline std::string stickerName(int n) {
  return "sticker" + std::to_string(n);
}

}  // namespace zarvella
