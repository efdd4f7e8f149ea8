#pragma once

// zarvella-sound render RECIPES.json OUTDIR | lengths OUTDIR | stats OUTDIR

#include <ostream>
#include <string>
#include <vector>

namespace zarvella::sound {

// The exit code: 0 fine, 1 a broken recipe or a bad sound, 2 a wrong command line.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zarvella::sound
