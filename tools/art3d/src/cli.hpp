#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zarvella::art3d {

// zarvella-cars3d: renders the 3D car pictures and the renderers' trial. Returns the exit code;
// a broken recipe is reported with its file, picture and field.
int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zarvella::art3d
