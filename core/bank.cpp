/*
 * Turns the tab-separated question text into a QuestionBank and collects every breach of its rules
 * as a readable message. readBank runs one BankReader over the text; bankFaults keeps only the
 * messages, and parseBank gives out the bank only when there are none. Faults of the file as a
 * whole, such as bad UTF-8 or a wrong header, end the reading at once. Faults inside rows pile up
 * instead, and the checks across rows come last, once the row count is right.
 */
#include "core/bank.hpp"

#include <map>

#include "seam/number_text.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kHeader =
    "number\twrongName1\twrongName2\twrongName3\tcorrectName\tcaption\thint";
constexpr size_t kMaxBankBytes = 1 << 20;
constexpr int kRows = QuestionBank::kQuestions + 1;
constexpr int kRepeatedAnswers = 3;

struct Field {
  std::string_view name;
  std::string QuestionEntry::*member;
  int64_t shortest;
  int64_t longest;
};

// The order matters twice: entry i describes column i + 1, after the number, and the first three
// must stay the wrong names because readRow names them by index when it compares answers. Both
// length limits are inclusive and count characters, not bytes.
constexpr Field kFields[] = {
    {"wrongName1", &QuestionEntry::wrongName1, 4, 22},
    {"wrongName2", &QuestionEntry::wrongName2, 4, 22},
    {"wrongName3", &QuestionEntry::wrongName3, 4, 22},
    {"correctName", &QuestionEntry::correctName, 4, 22},
    {"caption", &QuestionEntry::caption, 0, 23},
    {"hint", &QuestionEntry::hint, 34, 200},
};

// N separators give N + 1 parts, empty ones included, so an empty text still yields one part and
// lines[0] in read exists. The parts are views into the given text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // Must come before the step forward: npos + 1 wraps to 0 and the loop would start over.
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool hasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, the bytes of non-ASCII characters are negative and would pass as below
    // 0x20 without the cast.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

class BankReader {
 public:
  explicit BankReader(std::string_view fileName) : fileName_(fileName) {}

  void read(std::string_view text, QuestionBank& bank) {
    if (text.size() > kMaxBankBytes) return fault(0, -1, "", "the file is larger than 1 MiB");
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
      return fault(1, -1, "",
                   "the file starts with a byte-order mark; save it as UTF-8 without one");
    // Checked before any splitting, so utf8Length in readRow cannot return -1: tabs and newlines
    // are never part of a longer UTF-8 sequence.
    if (utf8Length(text) < 0)
      return fault(lineOfBadUtf8(text), -1, "", "the text is not valid UTF-8");
    if (text.find('\r') != std::string_view::npos) {
      return fault(lineOf(text, text.find('\r')), -1, "",
                   "lines must end with LF alone, not CR LF");
    }
    // Drops one final newline only, which would otherwise count as an empty extra row; a second
    // one is still reported through the row count.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::vector<std::string_view> lines = split(text, '\n');
    if (lines[0] != kHeader) return fault(1, -1, "", "the header must be: " + std::string(kHeader));
    int rows = static_cast<int>(lines.size()) - 1;
    if (rows != kRows) {
      fault(static_cast<int>(lines.size()), -1, "",
            std::to_string(rows) + " questions; the bank holds the intro and questions 1 to 200");
    }
    for (int row = 0; row < rows && row < kRows; ++row) readRow(row + 2, row, lines[row + 1], bank);
    if (rows == kRows) checkInvariants(bank);
  }

  std::vector<std::string> faults;

 private:
  int lineOf(std::string_view text, size_t offset) const {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
  }

  int lineOfBadUtf8(std::string_view text) const {
    size_t start = 0;
    for (int line = 1;; ++line) {
      size_t end = text.find('\n', start);
      // On the last line end is npos, and substr cuts the oversized count to what is left.
      if (utf8Length(text.substr(start, end - start)) < 0 || end == std::string_view::npos)
        return line;
      start = end + 1;
    }
  }

  void fault(int line, int question, std::string_view field, const std::string& what) {
    std::string text(fileName_);
    if (line > 0) text += ":" + std::to_string(line);
    std::string where;
    if (question >= 0)
      where = question == 0 ? "the intro question" : "question " + std::to_string(question);
    if (!field.empty())
      where += (where.empty() ? "" : ", ") + ("field '" + std::string(field) + "'");
    text += ": " + (where.empty() ? "" : where + ": ") + what;
    faults.push_back(std::move(text));
  }

  void readRow(int line, int number, std::string_view text, QuestionBank& bank) {
    std::vector<std::string_view> fields = split(text, '\t');
    if (fields.size() != 7) {
      return fault(line, number, "",
                   std::to_string(fields.size()) + " fields separated by tabs; a question has 7");
    }
    // A mismatch leaves the entry empty. If the row of question 5 is missing, question 6 stands in
    // its place and is reported, and so is each later row read.
    if (parseWhole(fields[0], 0, 100000) != std::optional<int64_t>(number)) {
      return fault(line, number, "number",
                   "'" + std::string(fields[0]) + "' where " + std::to_string(number) +
                       " belongs; rows go 0 to 200 in order");
    }
    QuestionEntry& entry = bank.entry(number);
    for (size_t i = 0; i < std::size(kFields); ++i) {
      const Field& field = kFields[i];
      std::string_view value = fields[i + 1];
      int64_t length = utf8Length(value);
      if (hasControlCharacter(value)) {
        fault(line, number, field.name, "a control character");
      } else if (length < field.shortest || length > field.longest) {
        fault(line, number, field.name,
              std::to_string(length) + " characters; it takes " +
                  (field.shortest > 0 ? std::to_string(field.shortest) + " to " : "up to ") +
                  std::to_string(field.longest));
      }
      // Stored even after a fault, so that the name comparisons below still have values to work
      // on.
      entry.*field.member = std::string(value);
    }
    const std::string* wrong[] = {&entry.wrongName1, &entry.wrongName2, &entry.wrongName3};
    for (int i = 0; i < 3; ++i) {
      if (*wrong[i] == entry.correctName) {
        fault(line, number, kFields[i].name, "equals the correct name");
      }
      // With j below i each pair is compared once, and the later of two equal names gets the
      // fault.
      for (int j = 0; j < i; ++j) {
        if (*wrong[i] == *wrong[j])
          fault(line, number, kFields[i].name, "the same as " + std::string(kFields[j].name));
      }
    }
  }

  void checkInvariants(const QuestionBank& bank) {
    std::vector<int> otherCaptions;
    std::map<std::string, std::vector<int>> answers;
    for (int number = 0; number < kRows; ++number) {
      const QuestionEntry& entry = number == 0 ? bank.intro() : *bank.find(number);
      if (entry.caption != entry.correctName) otherCaptions.push_back(number);
      answers[entry.correctName].push_back(number);
    }
    if (otherCaptions.size() != 1) {
      std::string which;
      for (int number : otherCaptions) which += " " + std::to_string(number);
      fault(0, -1, "caption",
            "the caption differs from the correct name in " + std::to_string(otherCaptions.size()) +
                " questions; it must in exactly one" +
                (which.empty() ? "" : " (questions" + which + ")"));
    }
    int repeated = 0;
    for (const auto& [name, numbers] : answers) {
      if (numbers.size() > 2) {
        fault(0, numbers[2], "correctName",
              "'" + name + "' is the answer of " + std::to_string(numbers.size()) +
                  " questions; at most 2");
      }
      // Counts names used exactly twice. A name used three times has its own fault above and is
      // left out here, so it can also make this total fall short.
      repeated += numbers.size() == 2;
    }
    if (repeated != kRepeatedAnswers) {
      fault(0, -1, "correctName",
            std::to_string(repeated) +
                " cars are the answer of two questions; the bank has exactly 3");
    }
  }

  std::string_view fileName_;
};

}  // namespace

int64_t utf8Length(std::string_view text) {
  // Indexed by the number of continuation bytes: the smallest code point that needs that many.
  static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  int64_t length = 0;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t extra;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead >> 5) == 0x6) {
      extra = 1;
    } else if ((lead >> 4) == 0xe) {
      extra = 2;
    } else if ((lead >> 3) == 0x1e) {
      extra = 3;
    } else {
      return -1;
    }
    if (text.size() - i <= extra) return -1;
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three further
    // bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, one character.
    uint32_t code = extra == 0 ? lead : lead & (0x3fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return -1;
      code = (code << 6) | (next & 0x3fu);
    }
    // Overlong forms, surrogates and code points past Unicode's end are not text.
    if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return -1;
    i += extra + 1;
    ++length;
  }
  return length;
}

BankReading readBank(std::string_view fileName, std::string_view text) {
  BankReading reading;
  BankReader reader(fileName);
  reader.read(text, reading.bank);
  reading.faults = std::move(reader.faults);
  return reading;
}

std::vector<std::string> bankFaults(std::string_view fileName, std::string_view text) {
  return readBank(fileName, text).faults;
}

Expected<QuestionBank> parseBank(std::string_view fileName, std::string_view text) {
  BankReading reading = readBank(fileName, text);
  // The bank is a member of a local, so without std::move the return would copy all its strings.
  if (reading.faults.empty()) return std::move(reading.bank);
  return Failure{reading.faults.front()};
}

}  // namespace zarvella
