// The service's command line and its secret: a wrong argument is named, a weak secret refused.
#include "scores/options.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "scores/secret.hpp"
#include "tests/unit/temp_folder.hpp"

namespace zarvella::scores {
namespace {

// Checks how command line arguments become Options and how the signing secret is loaded. Both
// parseOptions and loadSecret return a variant holding either the result or an error message, and
// the tests look at which one came back. parseOptions starts from the defaults it is handed, so
// both boards need a name here: an argument that changes one is still compared with the other.
Options defaults() {
  Options options;
  options.streakBoard = "zarvella-streak";
  options.scoreBoard = "zarvella-total-score";
  return options;
}

TEST(Options, AreTakenOrTheWrongOneIsNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // the start of the message; empty when taken
  };
  // 65536 is one beyond the largest port, and "80x" shows that text after the number is not
  // ignored. In the last case the score board takes the streak board's default name, and the
  // message for that clash starts with --streak-board.
  const std::vector<Case> cases = {
      {{}, ""},
      {{"--port", "0", "--listen", "0.0.0.0", "--engine", "redis", "--redis-slots", "split"}, ""},
      {{"--port", "65536"}, "--port"},
      {{"--port", "80x"}, "--port"},
      {{"--port"}, "--port: a value is expected"},
      {{"--engine", "mysql"}, "--engine"},
      {{"--redis", "localhost"}, "--redis"},
      {{"--redis", "localhost:0"}, "--redis"},
      {{"--sync", "off"}, "--sync"},
      {{"--threads", "0"}, "--threads"},
      {{"--player-rate", "-1"}, "--player-rate"},
      {{"--colour", "red"}, "--colour: unknown option"},
      {{"--streak-board", "has{brace}"}, "--streak-board"},
      {{"--score-board", "zarvella-streak"}, "--streak-board"},
  };
  for (const Case& c : cases) {
    auto parsed = parseOptions(c.args, defaults());
    if (c.error.empty()) {
      EXPECT_TRUE(std::holds_alternative<Options>(parsed)) << c.args.size();
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
      // Only the start is compared, so the rest of a message may be reworded freely.
      EXPECT_TRUE(std::get<std::string>(parsed).starts_with(c.error))
          << std::get<std::string>(parsed);
    }
  }
  // With only the rate given, the burst must come out as 30.
  const Options options = std::get<Options>(parseOptions({"--player-rate", "3"}, defaults()));
  EXPECT_EQ(options.limits.playerPerSecond, 3);
  EXPECT_EQ(options.limits.playerBurst, 30);
}

TEST(Secret, ComesFromAFileOrTheEnvironmentAndIsNeverShort) {
  zarvella::testing::TempFolder folder;
  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // path is returned.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
    return (folder.path() / name).string();
  };
  const std::string strong(40, 's');
  ::unsetenv("ZARVELLA_SCORES_SECRET");
  // The newline that ends the file is not part of the secret.
  EXPECT_EQ(std::get<0>(loadSecret(write("good", strong + "\n"))), strong);
  EXPECT_EQ(loadSecret(write("short", "tooshort\n")).index(), 1u);
  EXPECT_EQ(loadSecret((folder.path() / "missing").string()).index(), 1u);
  // With no path given, the environment is the only source left, and the variable was unset above
  // so that an inherited value cannot decide the result.
  EXPECT_EQ(loadSecret("").index(), 1u);
  ::setenv("ZARVELLA_SCORES_SECRET", strong.c_str(), 1);
  EXPECT_EQ(std::get<0>(loadSecret("")), strong);
  // The message names where it looked, never the secret itself.
  const auto refused = loadSecret(write("weak", "weak-secret-text"));
  // std::get<1> throws if the secret was accepted, so this line checks the refusal too.
  EXPECT_EQ(std::get<1>(refused).find("weak-secret-text"), std::string::npos);
  ::unsetenv("ZARVELLA_SCORES_SECRET");
}

}  // namespace
}  // namespace zarvella::scores
