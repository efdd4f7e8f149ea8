#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zarvella::art {

// The zarvella-art-cars command line, kept in the library so tests can run
// it. args excludes the program name. Returns the process exit code.
int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zarvella::art
