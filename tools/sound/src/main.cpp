/*
 * Drops the program name, hands the remaining arguments to runCli and returns its result as the
 * exit code.
 */
#include <iostream>

#include "zarvella/sound/cli.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zarvella::sound::runCli(arguments, std::cout, std::cerr);
}
