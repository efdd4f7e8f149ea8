// The notice over the title screen: the player is told, in a few words, when the saved progress
// could not be read (and where the old file was kept) or cannot be kept at all. The debug log
// keeps the store's own lines.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kKeptAside = "kept aside as ";

}  // namespace

void GameRoot::noteStoreLine(const std::string& line) {
  if (line.empty()) return;
  size_t kept = line.find(kKeptAside);
  if (kept != std::string::npos) {
    size_t from = kept + kKeptAside.size();
    std::string files = line.substr(from, line.find(';', from) - from);
    storeNotice_ =
        "Your saved game could not be read, so a new game begins. The old file was kept as " +
        files + " in the game's data folder.";
    return;
  }
  storeNotice_ = "Your progress cannot be saved on this device: it lasts only while the game runs.";
}

void GameRoot::showStoreNotice() {
  Element* notice = element(ElementName::notice);
  if (storeNotice_.empty() || !notice) return;
  setText(ElementName::notice_text, storeNotice_);
  storeNotice_.clear();
  notice->visible = true;
  notice->buttonMark = true;
  notice->handlers(PointerEventType::Click).add(Handler::closeNotice);
}

void GameRoot::closeNotice(const PointerEvent&) {
  if (Element* notice = element(ElementName::notice)) notice->visible = false;
}

}  // namespace zarvella
