/*
 * Hands the arguments after the program's name to runCli, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return zarvella::ui_art::runCli(args, std::cout, std::cerr);
}
