/*
 * Checks how the stores' technical report lines become the text a player reads. Lines go into a
 * NoticeFacts, through noteSavesLine or noteBoardsLine depending on the store, and noticeText then
 * words the gathered facts for the place the saved game lives in. The sample lines have to stay
 * the same as what the stores report, because the facts are drawn from their wording.
 */
#include "shell/notice_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvella {
namespace {

// The stores' own lines, as they report what they did.
constexpr const char* kSavesKeptTwo =
    "progress store zarvella could not be used (no intact record); kept aside as "
    "zarvella.slots.damaged-1 and zarvella.ckpt.damaged-1; starting afresh";
// Names one file, where the line above names two joined by "and"; the player's text changes
// between "file was" and "files were" accordingly.
constexpr const char* kSavesKeptOne =
    "progress store zarvella could not be used (not a saved game); kept aside as "
    "zarvella.damaged-1; starting afresh";
// The line speaks of a browser, but the player's text follows the SavedGameHome passed in: with
// DataFolder it says "on this device".
constexpr const char* kSavesInMemory =
    "progress store zarvella cannot be kept in this browser's storage; progress is kept in memory "
    "only";
constexpr const char* kBoardsKept =
    "leaderboards.slots: no intact copy of the boards (both slots damaged); kept aside as "
    "leaderboards.slots.damaged-2; starting from the older file or afresh";
// Opens with the same words as kBoardsKept, so the opening alone cannot tell the two apart; this
// one must give the text about boards that are not saved.
constexpr const char* kBoardsInMemory =
    "leaderboards.slots: no intact copy of the boards (both slots damaged); left in place; the "
    "boards are kept in memory only";
// One skipped line is no news for the player: the expected text is empty.
constexpr const char* kBoardsLinePassed = "leaderboards.txt:2: not a leaderboard line; passed over";

TEST(NoticeText, SaysWhatWasKeptAsideInThePlayersTerms) {
  struct Case {
    std::vector<const char*> saves;
    std::vector<const char*> boards;
    SavedGameHome home;
    std::string text;
  };
  // When both stores kept files aside, one sentence covers both and the names form a single list,
  // saves first: "a, b and c".
  const Case cases[] = {
      {{kSavesKeptOne},
       {},
       SavedGameHome::DataFolder,
       "Your saved game could not be read, so a new game begins. The damaged file was kept as "
       "zarvella.damaged-1 in the game's data folder."},
      {{kSavesKeptTwo},
       {},
       SavedGameHome::DataFolder,
       "Your saved game could not be read, so a new game begins. The damaged files were kept in "
       "the game's data folder as zarvella.slots.damaged-1 and zarvella.ckpt.damaged-1."},
      {{},
       {kBoardsKept},
       SavedGameHome::DataFolder,
       "Your leaderboards could not be read, so they start afresh. The damaged file was kept as "
       "leaderboards.slots.damaged-2 in the game's data folder."},
      {{kSavesKeptTwo},
       {kBoardsKept},
       SavedGameHome::DataFolder,
       "Your saved game and your leaderboards could not be read, so both start afresh. The "
       "damaged files were kept in the game's data folder as zarvella.slots.damaged-1, "
       "zarvella.ckpt.damaged-1 and leaderboards.slots.damaged-2."},
      {{kSavesInMemory},
       {kBoardsInMemory},
       SavedGameHome::DataFolder,
       "Your progress cannot be saved on this device: it lasts only while the game runs. Your "
       "leaderboards cannot be saved: they last only while the game runs."},
      {{}, {kBoardsLinePassed}, SavedGameHome::DataFolder, ""},
      {{}, {""}, SavedGameHome::DataFolder, ""},
      {{kSavesKeptOne},
       {},
       SavedGameHome::Browser,
       "Your saved game in this browser could not be read, so a new game begins. The damaged "
       "copy is kept aside in this browser."},
      {{kSavesInMemory},
       {},
       SavedGameHome::Browser,
       "This browser does not let the game keep your saved game: your progress lasts only while "
       "this page is open."},
  };
  for (const Case& c : cases) {
    NoticeFacts facts;
    for (const char* line : c.saves) facts.noteSavesLine(line);
    for (const char* line : c.boards) facts.noteBoardsLine(line);
    // empty() has to agree with the text, so a line that leads to no message must leave no fact
    // behind.
    EXPECT_EQ(facts.empty(), c.text.empty()) << c.text;
    EXPECT_EQ(noticeText(facts, c.home), c.text);
  }
}

// The browser's text names no file and no folder, whatever the store reported.
TEST(NoticeText, TheBrowsersTextNamesNoFileNorFolder) {
  NoticeFacts facts;
  // Both kinds of saves line go into the same facts, so neither kind may bring a forbidden word
  // into the text.
  facts.noteSavesLine(kSavesKeptTwo);
  facts.noteSavesLine(kSavesInMemory);
  std::string text = noticeText(facts, SavedGameHome::Browser);
  for (const char* word : {"file", "folder", "damaged-1"}) {
    EXPECT_EQ(text.find(word), std::string::npos) << word << " in: " << text;
  }
}

}  // namespace
}  // namespace zarvella
