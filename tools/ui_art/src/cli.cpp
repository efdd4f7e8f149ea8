/*
 * Runs the command line: runCli looks at the first argument and hands the whole list to render or
 * compose, so index 0 in both is still the command word. Each of them checks its arguments, calls
 * the drawing code and turns the result into an exit status. Messages about a wrong command line
 * pass through usage, which gives 2, while a failure from the drawing code is printed without the
 * usage text and gives 1. For compose, addOption fills one ComposeOptions before anything is
 * drawn, so a wrong option leaves no picture behind.
 */
#include "cli.hpp"

#include <optional>

#include "compose.hpp"
#include "seam/number_text.hpp"
#include "render.hpp"

namespace zarvella::ui_art {

namespace {

constexpr const char* kUsage =
    "usage: zarvella-art-ui render LAYOUT_DIR RECIPE_DIR OUTDIR\n"
    "       zarvella-art-ui compose LAYOUT_FILE ASSETDIR OUT.png [--show NAME] [--text NAME=TEXT]\n"
    "                       [--at NAME=X,Y] [--picture NAME=N] [--alpha NAME=A]\n"
    "                       [--backdrop SHOT.png] ...\n";

// Returns the exit status as well as printing, so a caller can refuse a command line in one return
// statement.
int usage(std::ostream& err, const std::string& why) {
  err << "zarvella-art-ui: " << why << "\n" << kUsage;
  return 2;
}

int render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 4) return usage(err, "render takes three folders");
  auto report = renderAll(args[1], args[2], args[3]);
  if (!report) {
    err << "zarvella-art-ui: " << report.error() << "\n";
    return 1;
  }
  out << summaryLine(*report, args[3]) << "\n";
  return 0;
}

// Splits NAME=VALUE; nullopt when there is no '=' or no name.
std::optional<std::pair<std::string, std::string>> splitAssignment(const std::string& text) {
  // The first '=' splits, so the value may hold more of them: "title=a=b" gives "title" and "a=b".
  // "title=" is accepted with an empty value, "=a" is not.
  size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return std::nullopt;
  return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

// Adds one option with its value to the compose options; an error text when it is wrong.
std::optional<std::string> addOption(const std::string& flag, const std::string& value,
                                     ComposeOptions& options) {
  if (flag == "--show") {
    options.show.push_back(value);
    return std::nullopt;
  }
  if (flag == "--backdrop") {
    options.backdrop = value;
    return std::nullopt;
  }
  // The flag is checked before the value is split, so a misspelt option is reported as unknown and
  // not as a bad NAME=VALUE.
  bool known = flag == "--text" || flag == "--at" || flag == "--picture" || flag == "--alpha";
  if (!known) return "unknown option '" + flag + "'";
  auto pair = splitAssignment(value);
  if (!pair) return flag + " wants NAME=VALUE, not '" + value + "'";
  auto& [name, text] = *pair;
  if (flag == "--text") {
    options.texts.emplace_back(name, text);
  } else if (flag == "--at") {
    size_t comma = text.find(',');
    // Without a comma substr takes the whole text, so "logo=12" still gives an x; the missing y is
    // what gets it refused.
    auto x = parseReal(text.substr(0, comma));
    auto y = comma == std::string::npos ? std::nullopt : parseReal(text.substr(comma + 1));
    if (!x || !y) return "--at wants NAME=X,Y, not '" + value + "'";
    options.places.push_back({name, {*x, *y}});
  } else if (flag == "--picture") {
    // The upper bound also keeps the number small enough for the cast to int below.
    auto picture = parseWhole(text, 1, 100000);
    if (!picture) return "--picture wants NAME=N with N from 1, not '" + value + "'";
    options.pictures.emplace_back(name, static_cast<int>(*picture));
  } else if (flag == "--alpha") {
    auto alpha = parseReal(text);
    if (!alpha || *alpha < 0 || *alpha > 1) return "--alpha wants NAME=A with A from 0 to 1";
    options.alphas.emplace_back(name, *alpha);
  }
  return std::nullopt;
}

int compose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 4) return usage(err, "compose takes a layout file, an asset folder and a PNG");
  ComposeOptions options;
  // Options begin after the command word and the three paths and are read in pairs. A flag in last
  // place has no value and is refused before args[i + 1] is read.
  for (size_t i = 4; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return usage(err, args[i] + " wants a value");
    if (auto wrong = addOption(args[i], args[i + 1], options)) return usage(err, *wrong);
  }
  auto report = composeScreen(args[1], args[2], args[3], options);
  if (!report) {
    err << "zarvella-art-ui: " << report.error() << "\n";
    return 1;
  }
  out << "composed " << args[3] << " from " << report->drawn << " elements";
  // Missing pictures are only listed; the status stays 0, because the shot was still written.
  if (!report->missing.empty()) {
    out << "; not in " << args[2] << ":";
    for (const std::string& name : report->missing) out << " " << name;
  }
  out << "\n";
  return 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err, "no command given");
  if (args[0] == "render") return render(args, out, err);
  if (args[0] == "compose") return compose(args, out, err);
  return usage(err, "unknown command '" + args[0] + "'");
}

}  // namespace zarvella::ui_art
