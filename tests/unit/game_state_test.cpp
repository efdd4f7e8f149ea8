/*
 * Follows the player's progress between the running game and the store on disk: the first start,
 * later starts, partly filled and damaged records, and the deck's draws. Entering the title screen
 * is the step that loads the saved keys or writes the absent ones, so the tests go through it
 * before they look at progress or the record. Saves and log lines are counted in the platform's
 * trace, which is often cleared just before the step under test. Random numbers are queued ahead
 * of the call that uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "core/answer_layout.hpp"
#include "core/deck.hpp"
#include "game_fixture.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

// In the order a first start writes them; the record keeps that order, so entries are compared by
// position.
const char* const kKeys[] = {"storedmyArray",     "storedLevel",       "storedREALscore",
                             "storedfinal_score", "storedrategamenow", "storedrandomGen"};

// The key must be in the record, since the result of find is dereferenced unchecked; a list under
// the key makes std::get throw.
double number(const StoreRecord& record, const char* key) {
  return std::get<double>(*record.find(key));
}

class GameState : public GameFixture {
 protected:
  void enterTitle() { game_->enterScreen(ScreenId::Titlescreen); }
  void enterGame() { game_->enterScreen(ScreenId::GAME); }
  PointerEvent tap() { return PointerEvent{PointerEventType::Click, nullptr, nullptr}; }
};

TEST_F(GameState, FirstStartWritesTheSixKeysWithASaveEach) {
  enterTitle();
  EXPECT_EQ(count("save"), 6u);
  const StoreRecord& record = storeRecord();
  ASSERT_EQ(record.entries().size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(record.entries()[i].first, kKeys[i]);
  EXPECT_EQ(*std::get<1>(*record.find("storedmyArray")), freshDeck());
  EXPECT_EQ(number(record, "storedLevel"), 0);
  EXPECT_EQ(number(record, "storedREALscore"), 0);
  EXPECT_EQ(number(record, "storedfinal_score"), 0);
  EXPECT_EQ(number(record, "storedrategamenow"), 1);
  EXPECT_EQ(number(record, "storedrandomGen"), 0);
  EXPECT_EQ(game_->progress.gamelevel, 0);
  EXPECT_EQ(game_->progress.randomGen, 0);
}

TEST_F(GameState, ASecondStartLoadsEverythingAndWritesNothing) {
  enterTitle();
  // Same data folder, so this start finds the six keys written above.
  startGame();
  headless_->clearTrace();
  enterTitle();
  EXPECT_EQ(count("save"), 0u);  // the saved zeros are values, not gaps
  EXPECT_EQ(game_->progress.gamelevel, 0);
  EXPECT_EQ(game_->progress.myArray->size(), 200u);
}

TEST_F(GameState, OnlyTheMissingKeysAreWrittenFromTheirVariables) {
  enterTitle();
  // Three of the six keys, with values unlike the starting ones, so a loaded value can be told
  // from a default.
  StoreRecord kept;
  kept.put("storedLevel", 37.0);
  kept.put("storedrandomGen", 12.0);
  kept.put("storedrategamenow", 2.0);
  // Replaces the whole record in memory; the save below puts it on disk for the next start to
  // read.
  storeRecord() = kept;
  game_->progressStore()->save();
  startGame();
  headless_->clearTrace();
  enterTitle();
  EXPECT_EQ(count("save"), 3u);
  EXPECT_EQ(game_->progress.gamelevel, 37);
  EXPECT_EQ(game_->progress.randomGen, 12);
  EXPECT_EQ(game_->progress.rategamenow, 2);
  const StoreRecord& record = storeRecord();
  // The kept keys hold entries 0 to 2, so the three written now follow at 3 to 5.
  EXPECT_EQ(record.entries()[3].first, "storedmyArray");
  EXPECT_EQ(record.entries()[4].first, "storedREALscore");
  EXPECT_EQ(record.entries()[5].first, "storedfinal_score");
  EXPECT_EQ(std::get<1>(*record.find("storedmyArray"))->size(), 200u);
}

TEST_F(GameState, TheStoreHoldsTheDeckListItself) {
  enterTitle();
  enterGame();
  // Compares pointers, not contents: game and record share one list, so an exchange or a draw
  // changes the record without another put.
  EXPECT_EQ(std::get<1>(*storeRecord().find("storedmyArray")).get(), game_->progress.myArray.get());
  headless_->clearTrace();
  game_->shufflearray(tap());
  EXPECT_EQ(count("save"), 201u);  // 200 exchanges and the draw
  int32_t drawn = game_->progress.randomGen;
  ASSERT_GE(drawn, 1);
  ASSERT_LE(drawn, 200);
  // The draw's saves are held for the answer's level step; it writes them, as the last save
  // left the record. Read back from disk as the next start will.
  game_->progressStore()->commitSaves();
  startGame();
  enterTitle();
  const NumberList& deck = *game_->progress.myArray;
  EXPECT_EQ(deck.size(), 199u);
  EXPECT_EQ(std::count(deck.begin(), deck.end(), drawn), 0);
  EXPECT_EQ(game_->progress.randomGen, drawn);
  // With the drawn number put back, the sorted deck must equal a fresh one, which shows that the
  // shuffle neither lost nor doubled a number.
  NumberList sorted = deck;
  sorted.push_back(drawn);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, freshDeck());
}

TEST_F(GameState, DrawsFromAnEmptyAndAOneNumberDeck) {
  enterTitle();
  enterGame();
  // Assigned in place to keep the list shared with the record; a new list here would leave the
  // store holding the old one.
  game_->progress.myArray->assign({77});
  headless_->clearTrace();
  game_->shufflearray(tap());
  // One for the single position exchanged with itself and one for the draw.
  EXPECT_EQ(count("save"), 2u);
  EXPECT_EQ(game_->progress.randomGen, 77);
  EXPECT_TRUE(game_->progress.myArray->empty());
  EXPECT_EQ(game_->findOnScreen({"randomNumberText"})->text(), "77");

  headless_->clearTrace();
  game_->shufflearray(tap());
  // An empty deck has no position to exchange, so the draw's save is the only one.
  EXPECT_EQ(count("save"), 1u);
  EXPECT_EQ(game_->progress.randomGen, 0);
  EXPECT_EQ(number(storeRecord(), "storedrandomGen"), 0);
  EXPECT_EQ(game_->findOnScreen({"randomNumberText"})->text(), "0");
  std::vector<std::string> log = logLines();
  // Just the last three lines are compared, as the draw logs the deck itself before them.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"Numarul este:0", "0", "Mai sunt-0-in array"}));
}

TEST_F(GameState, TheDrawWritesItsDebugLinesInOrder) {
  enterTitle();
  enterGame();
  game_->progress.myArray->assign({5, 9});
  // With two numbers left 0.0 picks index 0, turning 5, 9 into 9, 5. The second 0.0 exchanges the
  // front with itself, and 0.6 * 2 = 1.2 picks index 1, the 5.
  headless_->random().queue(0.0);  // 9 <-> 5 ... then 5 <-> 5
  headless_->random().queue(0.0);
  headless_->random().queue(0.6);  // draws index 1
  headless_->clearTrace();
  game_->shufflearray(tap());
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"9,5", "Numarul este:5", "5", "Mai sunt-1-in array"}));
}

TEST_F(GameState, GameEntryDrawsTheLayoutAndTheLayoutsPlaceTheButtons) {
  enterTitle();
  // Queued before the entry, because entering the screen already draws the layout.
  headless_->random().queue(0.9);  // the layout number of this entry: round(2.7) = 3
  enterGame();
  EXPECT_EQ(game_->randomNum, 3);
  EXPECT_EQ(game_->findOnScreen({"randomNumText"})->text(), "3");
  ASSERT_EQ(game_->answerLayouts().size(), 4u);
  Element* correct = game_->findOnScreen({"variante", "varianta_corecta"});
  const auto& clicks = correct->handlers(PointerEventType::Click).ids();
  // The ids are compared as a list, so a handler registered in another order fails as surely as
  // one left out.
  EXPECT_EQ(clicks, (std::vector<Handler>{Handler::variante, Handler::gamecorrectbutton,
                                          Handler::shufflearray, Handler::randomNumEvent}));
  // Each layout is a member function, called through its pointer; layout k must put the correct
  // button on slot k of the table.
  for (size_t k = 0; k < 4; ++k) {
    (game_.get()->*game_->answerLayouts()[k])();
    EXPECT_DOUBLE_EQ(correct->x, kAnswerLayouts[k].correct.x) << k;
    EXPECT_DOUBLE_EQ(correct->y, kAnswerLayouts[k].correct.y) << k;
  }
  Element* wrong1 = game_->findOnScreen({"variante", "varianta_gresita1"});
  (game_.get()->*game_->answerLayouts()[0])();
  // Written-out numbers check the table itself, which the loop above takes as given. Layout 0 is
  // applied again because the loop ended on layout 3.
  EXPECT_DOUBLE_EQ(wrong1->x, 1100.2);
  EXPECT_DOUBLE_EQ(wrong1->y, 705.8);
}

TEST_F(GameState, TheRestartDrawsFromAFreshDeckWithoutSaving) {
  enterTitle();
  game_->progress.randomGen = 55;
  headless_->clearTrace();
  // 0.5 * 200 = 100, and index 100 of the unshuffled deck holds 101.
  headless_->random().queue(0.5);
  game_->freshDeckDraw();
  EXPECT_EQ(count("save"), 0u);
  EXPECT_EQ(game_->progress.randomGen, 101);
  NumberList expected = freshDeck();
  expected.erase(expected.begin() + 100);
  EXPECT_EQ(*game_->progress.myArray, expected);
  std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 3u);
  // The number from before the draw is logged first, then the count left in the deck.
  EXPECT_EQ(log[0], "55");
  EXPECT_EQ(log[1], "199");
  // The store keeps the game that was left until the next correct answer.
  EXPECT_EQ(std::get<1>(*storeRecord().find("storedmyArray"))->size(), 200u);
}

TEST_F(GameState, ADamagedStoreIsKeptAsideAndTheGameStartsAfresh) {
  std::filesystem::create_directories(data_.path());
  // SetUp has already started one game, so the bad bytes are laid down first and startGame is
  // called again to read them.
  std::ofstream(data_.path() / "zarvella.slots") << std::string(5000, '\x7f');
  startGame();
  enterTitle();
  std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("kept aside as zarvella.slots.damaged-1"), std::string::npos) << log[0];
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "zarvella.slots.damaged-1"));
  // All six keys are written again, as on a first start.
  EXPECT_EQ(count("save"), 6u);
  EXPECT_EQ(game_->progress.gamelevel, 0);
}

// The player is told over the title screen, once, where the old file was kept; a tap puts the
// notice away and the play button works as ever.
TEST_F(GameState, ADamagedStoreShowsTheNoticeOverTheTitle) {
  std::filesystem::create_directories(data_.path());
  std::ofstream(data_.path() / "zarvella.slots") << std::string(5000, '\x7f');
  startGame();
  enterTitle();
  Element* notice = game_->findOnScreen({"notice"});
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->visible);
  const std::string& text = game_->findOnScreen({"notice", "notice_text"})->text();
  EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
  EXPECT_NE(text.find("zarvella.slots.damaged-1"), std::string::npos) << text;
  // The tap goes through the stage at the notice's centre, as a finger would, and must not reach
  // the play button and leave the title.
  auto [x, y] = stageCentre(*notice);
  game_->tapped(x, y);
  EXPECT_FALSE(notice->visible);
  EXPECT_EQ(game_->currentScreen(), ScreenId::Titlescreen);
  // The next visit of the title screen has nothing to tell.
  enterGame();
  enterTitle();
  EXPECT_FALSE(game_->findOnScreen({"notice"})->visible);
}

// A damaged saved game and damaged leaderboards: one notice names each file kept aside, and it
// stands clear of the logo and the play button.
TEST_F(GameState, TheNoticeNamesEveryFileKeptAsideAndStandsClearOfTheLogo) {
  std::filesystem::create_directories(data_.path());
  std::ofstream(data_.path() / "zarvella.slots") << std::string(5000, '\x7f');
  std::ofstream(data_.path() / "zarvella.ckpt") << std::string(5000, '\x7f');
  // A store of its own beside the saved game; its damage has to appear in the same notice.
  std::ofstream(data_.path() / "leaderboards.slots") << std::string(8192, 'x');
  startGame();
  enterTitle();
  Element* notice = game_->findOnScreen({"notice"});
  ASSERT_TRUE(notice && notice->visible);
  EXPECT_EQ(game_->findOnScreen({"notice", "notice_text"})->text(),
            "Your saved game and your leaderboards could not be read, so both start afresh. The "
            "damaged files were kept in the game's data folder as zarvella.slots.damaged-1, "
            "zarvella.ckpt.damaged-1 and leaderboards.slots.damaged-1.");
  StageBox box = stageBox(*notice);
  for (const char* other : {"logo", "play_btn"}) {
    StageBox clear = stageBox(*game_->findOnScreen({other}));
    // Boxes overlap only when they cross on both axes; with strict comparisons, boxes that merely
    // share an edge count as clear.
    bool overlaps = box.left < clear.right && clear.left < box.right && box.top < clear.bottom &&
                    clear.top < box.bottom;
    EXPECT_FALSE(overlaps) << other;
  }
}

TEST_F(GameState, AGoodStoreShowsNoNotice) {
  enterTitle();
  EXPECT_FALSE(game_->findOnScreen({"notice"})->visible);
}

TEST_F(GameState, AFolderThatCannotHoldTheStoreIsToldToo) {
  std::filesystem::create_directories(data_.path());
  // A plain file stands where a parent folder is needed, so the data folder below it cannot be
  // made.
  std::ofstream(data_.path() / "a-file") << "not a folder";
  HeadlessOptions options;
  options.contentFolder = ZARVELLA_CONTENT_DIR;
  options.dataFolder = data_.path() / "a-file" / "data";
  // Built here because the fixture's startGame always uses its own folder. The game is declared
  // after the platform and so is destroyed before it.
  HeadlessPlatform headless(options);
  Expected<GameContent> content = loadContent(headless.platform().content);
  ASSERT_TRUE(content.ok());
  GameRoot game(headless.platform(), std::move(*content));
  headless.attach(game);
  game.start();
  game.enterScreen(ScreenId::Titlescreen);
  EXPECT_TRUE(game.findOnScreen({"notice"})->visible);
  const std::string& text = game.findOnScreen({"notice", "notice_text"})->text();
  EXPECT_NE(text.find("cannot be saved"), std::string::npos) << text;
}

TEST_F(GameState, AKeyOfTheWrongKindIsDamageToo) {
  enterTitle();
  // The file itself stays well formed; only the kind of this value is wrong, which is found when
  // the title screen loads the keys.
  storeRecord().put("storedLevel", std::make_shared<NumberList>(NumberList{1, 2}));
  game_->progressStore()->save();
  startGame();
  headless_->clearTrace();
  enterTitle();
  std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("storedLevel holds a list instead of a number"), std::string::npos);
  // One bad key discards the whole record: all six are written afresh, not just storedLevel.
  EXPECT_EQ(count("save"), 6u);
  EXPECT_EQ(game_->progress.gamelevel, 0);
}

}  // namespace
}  // namespace zarvella
