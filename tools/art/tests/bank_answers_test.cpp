/*
 * Checks that parse_bank_answers turns tab-separated text into a list of correct names indexed by
 * row number, and that bad text raises a BankError whose message leads to the fault. Good inputs
 * are compared name by name. Broken ones run as a table through one parameterised test, which
 * looks for fragments of the message rather than its full wording.
 */
#include "zarvella/art/bank_answers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvella::art {
namespace {

const std::string kHeader =
    "number\twrongName1\twrongName2\twrongName3\tcorrectName\tcaption\thint\n";

TEST(BankAnswers, IndexesCorrectNamesByRowNumber) {
  const std::string text =
      kHeader + "0\ta\tb\tc\tVolkswagen Beetle\tx\ty\n" + "1\ta\tb\tc\tCitroën DS\tx\ty\n";
  const auto answers = parse_bank_answers(text, "questions.tsv");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "Volkswagen Beetle");
  EXPECT_EQ(answers[1], "Citroën DS");
}

TEST(BankAnswers, AcceptsWindowsLineEndsAndRowsOutOfOrder) {
  const std::string text = "number\tcorrectName\r\n2\tMini\r\n0\tFiat 500\r\n";
  const auto answers = parse_bank_answers(text, "questions.tsv");
  // The highest number is 2, so the list has three entries, and the absent row 1 leaves an empty
  // string at its index.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "Fiat 500");
  EXPECT_TRUE(answers[1].empty());
  EXPECT_EQ(answers[2], "Mini");
}

struct BrokenBank {
  std::string name;
  std::string text;
  std::vector<std::string> expected;
};

void PrintTo(const BrokenBank& c, std::ostream* os) {
  *os << c.name;
}

class BrokenBankFile : public ::testing::TestWithParam<BrokenBank> {};

TEST_P(BrokenBankFile, MessageNamesLineAndField) {
  // Stays in place if nothing is thrown, so the searches below fail and print it.
  std::string message = "(no error)";
  try {
    parse_bank_answers(GetParam().text, "questions.tsv");
  } catch (const BankError& error) {
    message = error.what();
  }
  for (const std::string& part : GetParam().expected) {
    EXPECT_NE(message.find(part), std::string::npos)
        << "missing \"" << part << "\" in: " << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenBankFile,
    ::testing::Values(
        BrokenBank{"NoAnswerColumn",
                   "number\tname\n0\tMini\n",
                   {"questions.tsv", "line 1", "'correctName'"}},
        BrokenBank{"NoNumberColumn", "row\tcorrectName\n0\tMini\n", {"line 1", "'number'"}},
        BrokenBank{
            "TooFewColumns", kHeader + "0\ta\tb\tc\tMini\tx\n", {"line 2", "6 columns", "7"}},
        BrokenBank{"NumberNotANumber",
                   kHeader + "one\ta\tb\tc\tMini\tx\ty\n",
                   {"line 2", "'number'", "one"}},
        BrokenBank{"RowTwice",
                   kHeader + "0\ta\tb\tc\tMini\tx\ty\n0\ta\tb\tc\tMini\tx\ty\n",
                   {"line 3", "twice"}},
        BrokenBank{
            "EmptyAnswer", kHeader + "0\ta\tb\tc\t\tx\ty\n", {"line 2", "'correctName'", "empty"}},
        BrokenBank{"EmptyFile", "", {"questions.tsv", "empty"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvella::art
