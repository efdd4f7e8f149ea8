// The notice over the title screen: the player is told, in a few words, when the saved progress
// or the leaderboards could not be read (and each file kept aside) or cannot be kept at all. The
// debug log keeps the stores' own lines.

#include "core/game_root.hpp"

namespace zarvella {

void GameRoot::noteStoreLine(const std::string& line) {
  notice_.noteSavesLine(line);
}

void GameRoot::noteSavedBoards() {
  notice_.noteBoardsLine(platform_.games.savedBoardsNotice());
}

void GameRoot::showStoreNotice() {
  Element* notice = element(ElementName::notice);
  if (notice_.empty() || !notice) return;
  setText(ElementName::notice_text, noticeText(notice_, platform_.system.savedGameHome()));
  notice_ = {};
  notice->visible = true;
  notice->buttonMark = true;
  wire(Wiring::Notice);
}

void GameRoot::closeNotice(const PointerEvent&) {
  if (Element* notice = element(ElementName::notice)) notice->visible = false;
}

}  // namespace zarvella
