#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarvella::art {

class BankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The correctName of every question row, indexed by the row's number
// (row 0 is the intro). Rows missing from the file are empty strings.
std::vector<std::string> parse_bank_answers(std::string_view tsv_text, std::string_view file_label);
std::vector<std::string> load_bank_answers(const std::filesystem::path& path);

}  // namespace zarvella::art
