#include "core/game_root.hpp"

namespace zarvella {

void GameRoot::setText(std::initializer_list<std::string_view> path, const std::string& text) {
  if (Element* field = element(path)) field->setText(text);
}

void GameRoot::writeNames(const QuestionEntry& entry) {
  setText({"variante", "varianta_gresita1", "varianta1"}, entry.wrongName1);
  setText({"variante", "varianta_gresita2", "varianta2"}, entry.wrongName2);
  setText({"variante", "varianta_gresita3", "varianta3"}, entry.wrongName3);
  setText({"variante", "varianta_corecta", "varianta4"}, entry.correctName);
}

void GameRoot::writeCaptionAndHint(const QuestionEntry& entry) {
  setText({"greatJob", "ANIMALname_greatJob"}, entry.caption);
  setText({"greatJob", "panou_hinturi", "hinturi_GreatJob"}, entry.hint);
  setText({"hintboard", "boarduldehint", "hinturi"}, entry.hint);
}

void GameRoot::applyQuestion(int32_t q) {
  const QuestionEntry* entry = content_.bank.find(q);
  if (!entry) return;
  writeNames(*entry);
  if (randomNum >= 0 && static_cast<size_t>(randomNum) < functions.size()) {
    (this->*functions[static_cast<size_t>(randomNum)])();
  }
  writeCaptionAndHint(*entry);
}

void GameRoot::showIntroQuestion() {
  writeNames(content_.bank.intro());
  writeCaptionAndHint(content_.bank.intro());
}

}  // namespace zarvella
