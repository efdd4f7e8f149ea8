/*
 * Passes the arguments, without the program's name, to run_cli and returns its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zarvella::art3d::run_cli(args, std::cout, std::cerr);
}
