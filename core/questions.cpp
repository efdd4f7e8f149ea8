/*
 * Fills the text fields with one question from the content bank, either a numbered one or the
 * intro. Both ways share the same two writers, and each write goes through setText, which skips a
 * name without an element. A numbered question also runs an answer layout between the names and
 * the caption; the intro runs none.
 */
#include "core/game_root.hpp"

namespace zarvella {

void GameRoot::setText(ElementName name, const std::string& text) {
  if (Element* field = element(name)) field->setText(text);
}

void GameRoot::writeNames(const QuestionEntry& entry) {
  setText(ElementName::varianta1, entry.wrongName1);
  setText(ElementName::varianta2, entry.wrongName2);
  setText(ElementName::varianta3, entry.wrongName3);
  setText(ElementName::varianta4, entry.correctName);
}

void GameRoot::writeCaptionAndHint(const QuestionEntry& entry) {
  setText(ElementName::ANIMALname_greatJob, entry.caption);
  setText(ElementName::hinturi_GreatJob, entry.hint);
  setText(ElementName::hinturi, entry.hint);
}

// A number the bank does not know returns before the first write, so the earlier texts stay whole.
void GameRoot::applyQuestion(int32_t q) {
  const QuestionEntry* entry = content_.bank.find(q);
  if (!entry) return;
  writeNames(*entry);
  // With randomNum out of range no layout runs, but the caption and hint are still written.
  if (randomNum >= 0 && static_cast<size_t>(randomNum) < answerLayouts_.size()) {
    (this->*answerLayouts_[static_cast<size_t>(randomNum)])();
  }
  writeCaptionAndHint(*entry);
}

void GameRoot::showIntroQuestion() {
  writeNames(content_.bank.intro());
  writeCaptionAndHint(content_.bank.intro());
}

}  // namespace zarvella
