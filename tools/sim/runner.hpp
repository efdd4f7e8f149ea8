#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "core/game_root.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tools/sim/script.hpp"

namespace zarvella::sim {

// Runs a scenario against the game on the headless platform and writes the trace.
class Runner {
 public:
  Runner(HeadlessOptions options, GameContent content, std::ostream& out);

  // Runs the commands of the stream to its end or until the game quits. Returns the failure of
  // a command that cannot run (a broken line, an unknown element), with its line.
  std::optional<Failure> run(std::istream& script);
  bool quit() const { return headless_.quitRequested(); }

 private:
  std::optional<Failure> execute(const Command& command);
  Expected<std::shared_ptr<Element>> resolve(const Command& command) const;
  std::string showLine(const Command& command, const Element& element) const;
  std::string stateLine() const;
  std::string storeLine() const;
  std::optional<Failure> handlersLine(const Command& command, std::string& line);
  void flush();

  HeadlessPlatform headless_;
  GameRoot game_;
  std::ostream& out_;
  size_t printed_ = 0;
  std::filesystem::path dataFolder_;
};

}  // namespace zarvella::sim
