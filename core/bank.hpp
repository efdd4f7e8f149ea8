#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "seam/expected.hpp"

namespace zarvella {

// One question of the bank. The picture is found by the question's number, not stored here.
struct QuestionEntry {
  std::string wrongName1;
  std::string wrongName2;
  std::string wrongName3;
  std::string correctName;
  std::string caption;
  std::string hint;
};

// The intro question and questions 1 to 200.
class QuestionBank {
 public:
  static constexpr int32_t kQuestions = 200;

  const QuestionEntry& intro() const { return intro_; }
  // Question q, or nullptr for a number that names no question (0 from an empty deck).
  const QuestionEntry* find(int32_t q) const {
    return q >= 1 && q <= kQuestions ? &questions_[static_cast<size_t>(q - 1)] : nullptr;
  }
  QuestionEntry& entry(int32_t number) {
    return number == 0 ? intro_ : questions_[static_cast<size_t>(number - 1)];
  }

 private:
  QuestionEntry intro_;
  std::array<QuestionEntry, kQuestions> questions_;
};

struct BankReading {
  QuestionBank bank;  // usable only when there are no faults
  std::vector<std::string> faults;
};
BankReading readBank(std::string_view fileName, std::string_view text);

// Every fault of a bank file, each naming the file, line, question and field.
std::vector<std::string> bankFaults(std::string_view fileName, std::string_view text);

// The bank, or its first fault.
Expected<QuestionBank> parseBank(std::string_view fileName, std::string_view text);

// The length of a UTF-8 text in characters; -1 where it is not valid UTF-8.
int64_t utf8Length(std::string_view text);

}  // namespace zarvella
