#pragma once

#include <string>
#include <variant>
#include <vector>

#include "scores/api.hpp"

namespace zarvella::scores {

// How the service was asked to run, from its command line.
struct Options {
  std::string listen = "127.0.0.1";
  int port = 8081;
  std::string engine = "sqlite";
  std::string database = "zarvella-scores.db";
  bool fullSync = true;
  std::string redis = "127.0.0.1:6379";
  bool redisSplitSlots = false;
  std::string secretFile;
  int threads = 32;
  std::string streakBoard;
  std::string scoreBoard;
  Limits limits;
  bool help = false;
};

// The options, or a sentence saying which argument is wrong and why.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                Options defaults);

std::string helpText();

}  // namespace zarvella::scores
