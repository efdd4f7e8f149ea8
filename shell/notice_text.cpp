/*
 * Turns the debug lines of the two stores into the notice the player reads. The note methods pull
 * file names and in-memory flags out of each line and add them to NoticeFacts; noticeText then
 * builds its sentences from those facts alone. Facts only accumulate, so every line has to be
 * noted before the text is made.
 */
#include "shell/notice_text.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kKeptAside = "kept aside as ";
constexpr std::string_view kInMemory = "in memory only";

// The names after "kept aside as ", up to the next ";": one, or several joined by " and ".
std::vector<std::string> keptNames(std::string_view line) {
  std::vector<std::string> names;
  size_t from = line.find(kKeptAside);
  if (from == std::string_view::npos) return names;
  from += kKeptAside.size();
  // Without a ";" the count is npos minus from, still far past the end, so substr takes the rest
  // of the line.
  std::string_view rest = line.substr(from, line.find(';', from) - from);
  constexpr std::string_view kAnd = " and ";
  while (!rest.empty()) {
    size_t cut = rest.find(kAnd);
    names.emplace_back(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kAnd.size());
  }
  return names;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // For three names, i = 1 adds ", " and i = 2 adds " and ".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

void NoticeFacts::noteSavesLine(std::string_view line) {
  if (line.empty()) return;
  std::vector<std::string> names = keptNames(line);
  // Any non-empty line that names no kept file counts as in memory, whatever its wording; the
  // boards' lines must say so outright.
  if (names.empty()) {
    savesInMemory = true;  // the store could not be opened, nor its files moved aside
    return;
  }
  savesKeptAs.insert(savesKeptAs.end(), names.begin(), names.end());
}

void NoticeFacts::noteBoardsLine(std::string_view line) {
  std::vector<std::string> names = keptNames(line);
  boardsKeptAs.insert(boardsKeptAs.end(), names.begin(), names.end());
  // A line of an older file passed over costs one board at most, and says nothing to the player.
  if (line.find(kInMemory) != std::string_view::npos) boardsInMemory = true;
}

std::string noticeText(const NoticeFacts& facts, SavedGameHome home) {
  bool saves = !facts.savesKeptAs.empty();
  bool boards = !facts.boardsKeptAs.empty();
  std::string text;
  auto say = [&](const std::string& sentence) { text += (text.empty() ? "" : " ") + sentence; };
  // A browser's notice leaves out the leaderboards, so it can be empty even when the facts are
  // not.
  if (home == SavedGameHome::Browser) {
    if (saves) {
      say("Your saved game in this browser could not be read, so a new game begins. The damaged "
          "copy is kept aside in this browser.");
    }
    if (facts.savesInMemory) {
      say("This browser does not let the game keep your saved game: your progress lasts only "
          "while this page is open.");
    }
    return text;
  }
  if (saves && boards) {
    say("Your saved game and your leaderboards could not be read, so both start afresh.");
  } else if (saves) {
    say("Your saved game could not be read, so a new game begins.");
  } else if (boards) {
    say("Your leaderboards could not be read, so they start afresh.");
  }
  // Saved game files come first, then the leaderboards'. The total picks the singular or plural
  // sentence, so one file of each gives "a and b".
  std::vector<std::string> kept = facts.savesKeptAs;
  kept.insert(kept.end(), facts.boardsKeptAs.begin(), facts.boardsKeptAs.end());
  if (kept.size() == 1)
    say("The damaged file was kept as " + kept[0] + " in the game's data folder.");
  if (kept.size() > 1)
    say("The damaged files were kept in the game's data folder as " + listed(kept) + ".");
  if (facts.savesInMemory) {
    say("Your progress cannot be saved on this device: it lasts only while the game runs.");
  }
  if (facts.boardsInMemory)
    say("Your leaderboards cannot be saved: they last only while the game runs.");
  return text;
}

}  // namespace zarvella
