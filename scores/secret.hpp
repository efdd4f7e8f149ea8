#pragma once

#include <string>
#include <variant>

namespace zarvella::scores {

// The secret that signs tokens, from a file (its first line) or else from the environment
// variable ZARVELLA_SCORES_SECRET; never built in. The error names where it looked, never
// what it found.
std::variant<std::string, std::string> loadSecret(const std::string& file);

inline constexpr std::size_t kShortestSecret = 32;

}  // namespace zarvella::scores
