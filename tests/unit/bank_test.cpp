/*
 * Checks the question bank from two sides: what the running game shows of it, and what the checker
 * says about the file's text. The Questions fixture drives a live game by setting randomNum,
 * calling applyQuestion and comparing the texts on screen with the entries of game_->bank(). The
 * BankFile tests need no game: they read the shipped file, damage one line or one column of a
 * copy, and compare the messages of bankFaults, with parseBank expected to refuse the same text.
 * The last test covers the character counting in which length limits are expressed.
 */
#include "core/bank.hpp"

#include <gtest/gtest.h>

#include "core/answer_layout.hpp"
#include "game_fixture.hpp"
#include "platform/dir_content.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

std::string shippedBank() {
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  return *source.read("bank/questions.tsv");
}

class Questions : public GameFixture {
 protected:
  // The base set-up comes first because game_ is used straight after it. The title screen is
  // entered before the game screen, which leaves each test on a fresh visit where the intro shows
  // and no question is applied yet.
  void SetUp() override {
    GameFixture::SetUp();
    game_->enterScreen(ScreenId::Titlescreen);
    game_->enterScreen(ScreenId::GAME);
  }
  // The path must lead to an element on screen, since the result of the lookup is used directly.
  std::string text(std::initializer_list<std::string_view> path) {
    return game_->findOnScreen(path)->text();
  }
  Element& button(const char* name) { return *game_->findOnScreen({"variante", name}); }
};

TEST_F(Questions, EveryQuestionPutsItsNamesOnTheirButtonsInEveryLayout) {
  const QuestionBank& bank = game_->bank();
  for (int32_t q = 1; q <= 200; ++q) {
    const QuestionEntry& entry = *bank.find(q);
    for (int32_t layout = 0; layout < 4; ++layout) {
      // applyQuestion takes the layout from randomNum, so it has to be set before the call. With
      // 200 questions and 4 layouts, this body runs 800 times on the same game, which also shows
      // that nothing of the previous question lingers.
      game_->randomNum = layout;
      game_->applyQuestion(q);
      SCOPED_TRACE("question " + std::to_string(q) + ", layout " + std::to_string(layout));
      EXPECT_EQ(text({"variante", "varianta_gresita1", "varianta1"}), entry.wrongName1);
      EXPECT_EQ(text({"variante", "varianta_gresita2", "varianta2"}), entry.wrongName2);
      EXPECT_EQ(text({"variante", "varianta_gresita3", "varianta3"}), entry.wrongName3);
      EXPECT_EQ(text({"variante", "varianta_corecta", "varianta4"}), entry.correctName);
      EXPECT_DOUBLE_EQ(button("varianta_corecta").x, kAnswerLayouts[layout].correct.x);
      EXPECT_DOUBLE_EQ(button("varianta_corecta").y, kAnswerLayouts[layout].correct.y);
      EXPECT_EQ(text({"greatJob", "ANIMALname_greatJob"}), entry.caption);
      EXPECT_EQ(text({"hintboard", "boarduldehint", "hinturi"}), entry.hint);
      // The hint appears in two places, the hint board and the result panel, and both must follow
      // the question.
      EXPECT_EQ(text({"greatJob", "panou_hinturi", "hinturi_GreatJob"}), entry.hint);
    }
  }
}

TEST_F(Questions, ANumberThatNamesNoQuestionChangesNothing) {
  // Question 17 in layout 2 is the known state that the refused numbers must leave alone.
  game_->randomNum = 2;
  game_->applyQuestion(17);
  std::string names = text({"variante", "varianta_corecta", "varianta4"});
  double x = button("varianta_gresita2").x;
  // The two values just outside 1 to 200, and a negative one.
  for (int32_t q : {0, 201, -1}) {
    // Layout 0 differs from the one applied above, so a refused call that still moved the buttons
    // would show in the x compared below.
    game_->randomNum = 0;
    game_->applyQuestion(q);
    EXPECT_EQ(text({"variante", "varianta_corecta", "varianta4"}), names) << q;
    EXPECT_DOUBLE_EQ(button("varianta_gresita2").x, x) << q;
    EXPECT_EQ(text({"hintboard", "boarduldehint", "hinturi"}), game_->bank().find(17)->hint);
  }
}

TEST_F(Questions, TheIntroStandsAtTheLaidOutPlacesWhateverLayoutWasDrawn) {
  // A fresh visit at level 0: the entry drew a layout but applied none.
  const QuestionEntry& intro = game_->bank().intro();
  EXPECT_EQ(text({"variante", "varianta_corecta", "varianta4"}), intro.correctName);
  EXPECT_EQ(text({"variante", "varianta_gresita1", "varianta1"}), intro.wrongName1);
  EXPECT_EQ(text({"hintboard", "boarduldehint", "hinturi"}), intro.hint);
  EXPECT_EQ(text({"greatJob", "ANIMALname_greatJob"}), intro.caption);
  EXPECT_DOUBLE_EQ(button("varianta_corecta").x, 1100.2);  // its laid-out place
  EXPECT_DOUBLE_EQ(button("varianta_gresita1").x, 801.3);
  // The intro goes with the first picture.
  EXPECT_EQ(game_->findOnScreen({"poze"})->picture(), 1);
}

TEST_F(Questions, TextsShowExactlyAsStored) {
  const QuestionBank& bank = game_->bank();
  int trailingBlanks = 0;
  int otherCaptions = 0;
  for (int32_t q = 1; q <= 200; ++q) {
    const QuestionEntry& entry = *bank.find(q);
    game_->applyQuestion(q);
    for (const std::string* name : {&entry.wrongName1, &entry.wrongName2, &entry.wrongName3}) {
      // The comparison adds 1 for a name that ends in a blank and 0 otherwise. Calling back()
      // needs a name that is not empty, which the bank's minimum of 4 characters ensures.
      trailingBlanks += name->back() == ' ';
    }
    if (entry.caption != entry.correctName) {
      ++otherCaptions;
      EXPECT_EQ(text({"greatJob", "ANIMALname_greatJob"}), entry.caption);
      EXPECT_EQ(text({"variante", "varianta_corecta", "varianta4"}), entry.correctName);
    }
    if (entry.wrongName1.back() == ' ') {
      EXPECT_EQ(text({"variante", "varianta_gresita1", "varianta1"}), entry.wrongName1);
    }
  }
  // These counts keep the test from passing idly: without a name ending in a blank, or a caption
  // unlike its correct name, the conditional checks above would never run.
  EXPECT_GE(trailingBlanks, 1);
  EXPECT_EQ(otherCaptions, 1);
  EXPECT_NE(shippedBank().find("Citroën"), std::string::npos);
}

TEST(BankFile, TheShippedBankHasNoFault) {
  EXPECT_EQ(bankFaults("content/bank/questions.tsv", shippedBank()), std::vector<std::string>{});
}

// Changes line `line` (1 is the header) of the shipped bank.
std::string withLine(int line, const std::function<std::string(std::string)>& change) {
  std::string bank = shippedBank();
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = bank.find('\n', start) + 1;
  size_t end = bank.find('\n', start);
  // The change gets the line without its line feed, which stays at the head of the last piece. A
  // change that appends "\r" therefore produces CR LF.
  return bank.substr(0, start) + change(bank.substr(start, end - start)) + bank.substr(end);
}

// Replaces one tab-separated column, counted from 0: 0 is the number, 1 to 3 the wrong names, 4
// the correct name, 5 the caption and 6 the hint. The index must be below the number of columns in
// the row.
std::string field(const std::string& row, int index, const std::string& value) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t tab = row.find('\t', start);
    // The last column has no tab after it, so it takes the rest of the row; empty columns are kept
    // as empty strings, so the positions never shift.
    parts.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  parts[index] = value;
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "\t" : "") + parts[i];
  return joined;
}

TEST(BankFile, EachFaultNamesTheFileTheLineTheQuestionAndTheField) {
  struct Case {
    const char* what;
    std::string bank;
    std::string message;
  };
  auto set = [](int index, std::string value) {
    return [index, value](std::string row) { return field(row, index, value); };
  };
  const Case cases[] = {
      {"hint too long", withLine(12, set(6, std::string(201, 'h'))),
       "questions.tsv:12: question 10, field 'hint': 201 characters; it takes 34 to 200"},
      {"name too short", withLine(2, set(1, "Kia")),
       "questions.tsv:2: the intro question, field 'wrongName1': 3 characters; it takes 4 to 22"},
      {"wrong equals right",
       withLine(30,
                [](std::string row) {
                  // Two cuts at the last tab drop the hint and then the caption; what follows the
                  // last remaining tab is the correct name. For "28, A, B, C, D, E, H" in columns
                  // this leaves D, which then overwrites B.
                  std::string correct = row.substr(0, row.rfind('\t'));
                  correct = correct.substr(0, correct.rfind('\t'));
                  correct = correct.substr(correct.rfind('\t') + 1);
                  return field(row, 2, correct);
                }),
       "questions.tsv:30: question 28, field 'wrongName2': equals the correct name"},
      {"missing field",
       withLine(50, [](std::string row) { return row.substr(0, row.rfind('\t')); }),
       "questions.tsv:50: question 48: 6 fields separated by tabs; a question has 7"},
      {"bad number", withLine(7, set(0, "x")), "questions.tsv:7: question 5, field 'number'"},
      {"broken UTF-8", withLine(9, set(6, "A hint that breaks off in the middle \xC3 of a word.")),
       "questions.tsv:9: the text is not valid UTF-8"},
      {"CR LF", withLine(3, [](std::string row) { return row + "\r"; }),
       "questions.tsv:3: lines must end with LF alone"},
      {"second caption", withLine(100, set(5, "Something Else")),
       "field 'caption': the caption differs from the correct name in 2 questions"},
      {"header", withLine(1, [](std::string) { return std::string("number\tnames"); }),
       "questions.tsv:1: the header must be"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> faults = bankFaults("content/bank/questions.tsv", c.bank);
    ASSERT_FALSE(faults.empty()) << c.what;
    // Only the first fault is compared, and only as a part of it, so the expected messages can
    // leave out the folder and any closing words.
    EXPECT_NE(faults.front().find(c.message), std::string::npos)
        << c.what << "\ngot: " << faults.front() << "\nwanted: " << c.message;
    EXPECT_FALSE(parseBank("content/bank/questions.tsv", c.bank).ok()) << c.what;
  }
}

TEST(BankFile, EveryFaultIsListedNotJustTheFirst) {
  // Five characters, under the hint's minimum of 34.
  std::string bank = withLine(12, [](std::string row) { return field(row, 6, "short"); });
  bank = bank +
         "201\tAaaa\tBbbb\tCccc\tDddd\tDddd\tAn extra question that has no place in the bank.\n";
  std::vector<std::string> faults = bankFaults("b.tsv", bank);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("202 questions"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("b.tsv:12: question 10, field 'hint'"), std::string::npos) << faults[1];
}

TEST(Utf8, CountsCharactersAndRefusesBrokenText) {
  // Characters are counted, not bytes: the ë takes two bytes, so these 7 characters fill 8.
  EXPECT_EQ(utf8Length("Citroën"), 7);
  EXPECT_EQ(utf8Length("1961–1975 — it’s"), 16);
  // A lead byte that promises a second byte, with none following.
  EXPECT_EQ(utf8Length("\xC3"), -1);
  EXPECT_EQ(utf8Length("\xC0\xAF"), -1);         // an overlong slash
  EXPECT_EQ(utf8Length("\xED\xA0\x80"), -1);     // a surrogate
  EXPECT_EQ(utf8Length("\xF0\x9F\x9A\x97"), 1);  // a car
}

}  // namespace
}  // namespace zarvella
