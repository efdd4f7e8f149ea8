/*
 * Picks a command by its first argument and the exact number of arguments, and passes its exit
 * code back unchanged. Anything else, even a known word with a path too many, prints the usage to
 * err and returns 2.
 */
#include "zarvella/sound/cli.hpp"

#include "cli_commands.hpp"

namespace zarvella::sound {

namespace {

constexpr int kUsageError = 2;

int usage(std::ostream& err) {
  err << "usage: zarvella-sound render RECIPES.json OUTDIR   draw every sound into OUTDIR/NAME.wav "
         "and write OUTDIR/lengths.txt\n"
         "       zarvella-sound lengths OUTDIR               print NAME LENGTH_MS for each sound\n"
         "       zarvella-sound stats OUTDIR                 print length, peak and RMS; flag "
         "SILENT or CLIPPED sounds\n";
  return kUsageError;
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // The size is tested first, so an empty list is never indexed. The program's own name must not
  // be in the list.
  if (arguments.size() == 3 && arguments[0] == "render")
    return renderCommand(arguments[1], arguments[2], out, err);
  if (arguments.size() == 2 && arguments[0] == "lengths")
    return lengthsCommand(arguments[1], out, err);
  if (arguments.size() == 2 && arguments[0] == "stats") return statsCommand(arguments[1], out, err);
  return usage(err);
}

}  // namespace zarvella::sound
