/*
 * Turns a tab-separated question bank into answers indexed by row number. The text is cut into
 * lines, the header tells which columns hold the number and the answer, and each later row stores
 * its answer at the index it names. The loader reads the file whole and passes it to the parser;
 * bad input throws a BankError.
 */
#include "zarvella/art/bank_answers.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace zarvella::art {

namespace {

// The cells are views into the line, so its text must outlive them. There is one cell more than
// there are tabs, so an empty line gives one empty cell.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::size_t column_of(const std::vector<std::string_view>& header, std::string_view name,
                      std::string_view file_label) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  throw BankError(std::string(file_label) + ": line 1: the header has no '" + std::string(name) +
                  "' column");
}

// The number must fill the whole cell: "12a" fails the end check and an empty cell the error
// check. The upper bound also limits how far the answers can grow.
int row_number(std::string_view cell, std::string_view where) {
  int value = -1;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error != std::errc() || end != cell.data() + cell.size() || value < 0 || value > 9999) {
    throw BankError(std::string(where) + ": field 'number' must be a whole number from 0, got '" +
                    std::string(cell) + "'");
  }
  return value;
}

}  // namespace

std::vector<std::string> parse_bank_answers(std::string_view tsv_text,
                                            std::string_view file_label) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < tsv_text.size();) {
    const std::size_t end = tsv_text.find('\n', start);
    lines.push_back(
        without_cr(tsv_text.substr(start, end == std::string_view::npos ? end : end - start)));
    start = end == std::string_view::npos ? tsv_text.size() : end + 1;
  }
  if (lines.empty()) throw BankError(std::string(file_label) + ": the file is empty");
  const auto header = split_tabs(lines[0]);
  const std::size_t number_col = column_of(header, "number", file_label);
  const std::size_t answer_col = column_of(header, "correctName", file_label);
  std::vector<std::string> answers;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Blank lines are skipped but still counted, so i + 1 stays the line's number in the file.
    if (lines[i].empty()) continue;
    const std::string where = std::string(file_label) + ": line " + std::to_string(i + 1);
    const auto cells = split_tabs(lines[i]);
    if (cells.size() != header.size()) {
      throw BankError(where + ": has " + std::to_string(cells.size()) +
                      " columns but the header has " + std::to_string(header.size()));
    }
    const auto number = static_cast<std::size_t>(row_number(cells[number_col], where));
    // Rows may come in any order: a first row numbered 5 makes six entries, with 0 to 4 still
    // empty.
    if (answers.size() <= number) answers.resize(number + 1);
    // An empty entry can stand for "not seen yet" only because an empty correctName is refused
    // before it is stored.
    if (!answers[number].empty())
      throw BankError(where + ": row number " + std::to_string(number) + " appears twice");
    if (cells[answer_col].empty()) throw BankError(where + ": field 'correctName' is empty");
    answers[number] = std::string(cells[answer_col]);
  }
  return answers;
}

std::vector<std::string> load_bank_answers(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BankError(path.string() + ": cannot open the question bank");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_bank_answers(text.str(), path.filename().string());
}

}  // namespace zarvella::art
