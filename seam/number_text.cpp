/*
 * Turns doubles into text and back, and narrows them to integers. formatNumber prints whole values
 * through an integer and leaves other finite ones to shortestReal; readNumber trims blanks and
 * hands the rest to parseReal, turning its nullopt into NaN.
 */
#include "seam/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zarvella {

namespace {

// Tries growing precision until the text reads back equal: 0.1 stops at one digit, and 17
// significant digits are enough for any finite double.
std::string shortestReal(double value) {
  char buffer[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace

std::string formatNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The bound lies below 2^53 (about 9.007e15), so the cast to int64_t is exact; negative zero
  // also passes here and prints as "0".
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  return shortestReal(value);
}

std::optional<double> parseReal(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  for (char c : text) {
    // Keeps out forms strtod would accept as well: leading blanks, hexadecimal, "inf" and "nan".
    bool allowed =
        (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!allowed) return std::nullopt;
  }
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // "1e" fails because strtod stops before the e, "1e999" because it overflows to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> parseWhole(std::string_view text, int64_t low, int64_t high) {
  // At most 18 digits keep value below 10^18, so the loop cannot overflow int64_t.
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (start == 1) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

double readNumber(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos) return 0;
  size_t last = text.find_last_not_of(" \t\n\r");
  std::optional<double> value = parseReal(text.substr(first, last - first + 1));
  return value ? *value : std::nan("");
}

int32_t toInt32(double value) {
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  // fmod keeps the sign: -1 stays -1 and becomes 4294967295 here, which the casts turn back into
  // -1.
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

}  // namespace zarvella
