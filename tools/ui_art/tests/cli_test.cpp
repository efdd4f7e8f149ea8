/*
 * Runs the command line tool in-process through runCli, with string streams in place of stdout and
 * stderr, and checks the status and the text it prints. The table holds command lines that must
 * fail; the last test is a compose run that must succeed. Each test works in its own scratch
 * folder, whose path is put into the arguments at run time.
 */
#include "cli.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

struct CliCase {
  const char* what;
  std::vector<std::string> args;  // {dir} stands for a scratch folder
  int status;
  const char* message;  // part of what it prints on stderr
};

void PrintTo(const CliCase& c, std::ostream* out) {
  *out << c.what;
}

class Cli : public ::testing::TestWithParam<CliCase> {};

TEST_P(Cli, AnswersWithItsStatusAndAClearMessage) {
  testing::ScratchFolder dir;
  // The broken file sits in a subfolder so that only the case that renders {dir}/layout meets it.
  // Its second line asks for 0 pictures, which the layout reader must refuse.
  dir.write("layout/broken.layout", "top group\n  child picture size=1,1 art=dot pictures=0\n");
  dir.write("screen.layout", "top group\n");
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    size_t at = arg.find("{dir}");
    // 5 is the length of "{dir}". Only the first one in an argument is replaced, so an argument
    // can use it once.
    if (at != std::string::npos) arg.replace(at, 5, dir.path().string());
    args.push_back(arg);
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCli(args, out, err), GetParam().status);
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Status 2 answers a command line that is itself wrong, status 1 a well-formed one whose work
// fails. The missing_recipe case uses the shipped layouts, so that reading layouts succeeds and
// the recipe is the first thing to fail. The compose cases name a readable screen.layout, so their
// message can only come from the option.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cli,
    ::testing::Values(
        CliCase{"nothing", {}, 2, "usage:"},
        CliCase{"unknown_command", {"paint"}, 2, "unknown command 'paint'"},
        CliCase{"render_short", {"render", "{dir}"}, 2, "three folders"},
        CliCase{"broken_layout",
                {"render", "{dir}/layout", "{dir}", "{dir}/out"},
                1,
                "broken.layout:2: field 'pictures'"},
        CliCase{"missing_recipe",
                {"render", ZARVELLA_UI_CONTENT_DIR "/layout", "{dir}/nowhere", "{dir}/out"},
                1,
                "palette.json: cannot be read"},
        CliCase{"no_layouts",
                {"render", "{dir}/nowhere", "{dir}", "{dir}/out"},
                1,
                "cannot list the layout folder"},
        CliCase{"compose_bad_option",
                {"compose", "{dir}/screen.layout", "{dir}", "{dir}/x.png", "--zoom", "2"},
                2,
                "unknown option '--zoom'"},
        CliCase{"compose_bad_place",
                {"compose", "{dir}/screen.layout", "{dir}", "{dir}/x.png", "--at", "logo=1"},
                2,
                "--at wants NAME=X,Y"},
        CliCase{"compose_lone_flag",
                {"compose", "{dir}/screen.layout", "{dir}", "{dir}/x.png", "--show"},
                2,
                "--show wants a value"}),
    [](const auto& info) { return std::string(info.param.what); });

// No dot-001.png is written to the folder, so the picture the layout asks for is missing. That is
// no failure: the status stays 0 and the file is named on stdout.
TEST(Cli, ComposePrintsWhatItDrewAndWhatWasMissing) {
  testing::ScratchFolder dir;
  dir.write("screen.layout", "top group size=10,10\n  dot picture size=5,5 art=dot\n");
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> args = {"compose", (dir.path() / "screen.layout").string(),
                                   dir.path().string(), (dir.path() / "x.png").string()};
  EXPECT_EQ(runCli(args, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("dot-001.png"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zarvella::ui_art
