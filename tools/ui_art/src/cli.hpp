#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zarvella::ui_art {

// zarvella-art-ui render LAYOUT_DIR RECIPE_DIR OUTDIR
// zarvella-art-ui compose LAYOUT_FILE ASSETDIR OUT.png [--show NAME] [--text NAME=TEXT]
//                 [--at NAME=X,Y] [--picture NAME=N] [--alpha NAME=A] [--backdrop SHOT.png] ...
// Returns the exit status: 0 done, 1 a broken layout, recipe or picture, 2 a wrong command line.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zarvella::ui_art
