#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvella {

// How a number shows in a text field: whole values with no decimal part, a minus sign where
// negative; anything else in its shortest form that reads back to the same value.
std::string formatNumber(double value);

// Reads a text field back as a number: an empty text reads as 0, a text that is no number as NaN.
double readNumber(std::string_view text);

// A decimal real with nothing else around it, for content files; nullopt when it is not one.
std::optional<double> parseReal(std::string_view text);

// A whole decimal number within [low, high]; nullopt otherwise.
std::optional<int64_t> parseWhole(std::string_view text, int64_t low, int64_t high);

// The conversion of a saved number to a 32-bit member: NaN and infinities give 0, other values
// are cut toward zero and wrapped into 32 bits, so no saved value can make the conversion
// undefined.
int32_t toInt32(double value);

}  // namespace zarvella
