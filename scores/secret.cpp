#include "scores/secret.hpp"

#include <cstdlib>
#include <fstream>

namespace zarvella::scores {

std::variant<std::string, std::string> loadSecret(const std::string& file) {
  std::string secret;
  std::string where;
  if (!file.empty()) {
    where = file;
    std::ifstream in(file, std::ios::binary);
    if (!in)
      return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                    file + ": cannot be read");
    std::getline(in, secret);
  } else if (const char* value = std::getenv("ZARVELLA_SCORES_SECRET")) {
    where = "ZARVELLA_SCORES_SECRET";
    secret = value;
  } else {
    return std::variant<std::string, std::string>(
        std::in_place_index<1>, "no secret: give --secret-file FILE or set ZARVELLA_SCORES_SECRET");
  }
  while (!secret.empty() && (secret.back() == '\r' || secret.back() == ' ')) secret.pop_back();
  if (secret.size() < kShortestSecret)
    return std::variant<std::string, std::string>(
        std::in_place_index<1>,
        where + ": the secret is shorter than " + std::to_string(kShortestSecret) + " characters");
  return std::variant<std::string, std::string>(std::in_place_index<0>, secret);
}

}  // namespace zarvella::scores
