/*
 * Plays a script against a game on the headless platform and prints what happened as lines of time
 * and text. Each script line is parsed into a command, which either drives the platform or reads
 * the game and notes its answer in the platform's trace. After each command the new trace entries
 * are copied to the output, so events and answers share one order. Commands that name an element
 * first look it up on the showing screen or in the quit dialog. The first failure ends the run.
 */
#include "tools/sim/runner.hpp"

#include <sstream>

#include "core/tap_sweep.hpp"
#include "platform/slot_store.hpp"
#include "seam/number_text.hpp"

namespace zarvella::sim {

namespace {

// The kinds for which showLine prints picture=. A kind left out here is shown without that field.
bool hasPictures(ElementKind kind) {
  return kind == ElementKind::Button || kind == ElementKind::PictureStrip ||
         kind == ElementKind::Gauge || kind == ElementKind::Animation ||
         kind == ElementKind::OneShotClip;
}

// Keeps a text on one trace line. A newline becomes a backslash and an n, and a backslash in the
// text is doubled, so the two can still be told apart in the output.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string listText(const NumberList& list) {
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
  return text + "]";
}

// A stored value is either a number or, as the second alternative of the variant, a pointer to a
// list. A third alternative would make std::get throw here, so it needs its own branch.
std::string valueText(const StoreValue& value) {
  if (const double* number = std::get_if<double>(&value)) return formatNumber(*number);
  return listText(*std::get<1>(value));
}

std::optional<PointerEventType> pointerEvent(std::string_view name) {
  if (name == "click") return PointerEventType::Click;
  if (name == "over") return PointerEventType::Over;
  if (name == "out") return PointerEventType::Out;
  return std::nullopt;
}

// Turns a name from kPlayKeys into its key. It does no checking: parseLine has already refused
// other names, and whatever matches no test ends as the shift-tab key. A name added to kPlayKeys
// therefore needs a line here too.
Key playKey(std::string_view name) {
  // The comparison is alphabetical, so "12" also lies between "1" and "4"; the size test keeps it
  // out. "3" gives Answer1 plus 2, which needs the four answer keys to be consecutive in Key.
  if (name >= "1" && name <= "4" && name.size() == 1) {
    return Key(size_t(Key::Answer1) + size_t(name[0] - '1'));
  }
  if (name == "h") return Key::Hint;
  if (name == "enter" || name == "space") return Key::Press;
  if (name == "tab") return Key::FocusNext;
  if (name == "up") return Key::FocusUp;
  if (name == "down") return Key::FocusDown;
  if (name == "left") return Key::FocusLeft;
  if (name == "right") return Key::FocusRight;
  return Key::FocusPrevious;  // shift-tab
}

Failure fault(const Command& command, const std::string& what) {
  return Failure{"line " + std::to_string(command.line) + ": " + what};
}

}  // namespace

// headless_ must be built before game_, which takes its platform; the member order in the class
// ensures that. The flush at the end prints what the start of the game traced before any command
// is read.
Runner::Runner(HeadlessOptions options, GameContent content, std::ostream& out)
    : headless_(options),
      game_(headless_.platform(), std::move(content)),
      out_(out),
      dataFolder_(options.dataFolder) {
  headless_.attach(game_);
  game_.start();
  flush();
}

std::optional<Failure> Runner::run(std::istream& script) {
  std::string text;
  int line = 0;
  // The quit is tested before reading, so the lines after the command that made the game quit are
  // neither parsed nor run.
  while (!headless_.quitRequested() && std::getline(script, text)) {
    // Blank lines and comments count too, so the number in a failure matches the line in the
    // script.
    ++line;
    Expected<std::optional<Command>> parsed = parseLine(text, line);
    if (!parsed) return Failure{parsed.error()};
    if (!*parsed) continue;
    std::optional<Failure> failure = execute(**parsed);
    // Comes before the failure is returned, so the output still holds everything traced up to the
    // command that failed.
    flush();
    if (failure) return failure;
  }
  return std::nullopt;
}

// printed_ is the count of trace entries already written. It is kept between calls, so each entry
// is written once; this relies on the trace only growing at its end.
void Runner::flush() {
  const auto& trace = headless_.trace();
  for (; printed_ < trace.size(); ++printed_) {
    out_ << trace[printed_].ms << ' ' << trace[printed_].text << '\n';
  }
  out_.flush();
}

// Finds the element a path names. The part before the first slash picks the root and the rest is
// searched below it: "GAME/a/b" looks for "a/b" under the screen GAME. The quit dialog is found
// whether or not it is shown, but a screen must be the current one.
Expected<std::shared_ptr<Element>> Runner::resolve(const Command& command) const {
  std::string_view path = command.path;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  std::shared_ptr<Element> root;
  if (first == "confirmQuit_mc") {
    root = game_.quitDialog();
  } else if (first == "boot" || first == "Titlescreen" || first == "PRELOADER" || first == "GAME") {
    std::string_view showing = screenName(game_.currentScreen());
    // Told apart from an unknown element, so that a script running ahead of the game learns which
    // screen is showing instead.
    if (first != showing) {
      return fault(command, "'" + command.path + "' is an element of " + std::string(first) +
                                ", which is not showing (" + std::string(showing) + " is)");
    }
    root = game_.screenTop();
  }
  // A first part that names no known root leaves root null and ends in the same failure as a path
  // with no match.
  Element* found = root ? root->findPath(rest) : nullptr;
  if (!found) return fault(command, "unknown element '" + command.path + "'");
  return found->shared_from_this();
}

// Runs one command. Only an element that cannot be resolved or an event that does not exist makes
// it fail; the other verbs return nullopt.
std::optional<Failure> Runner::execute(const Command& command) {
  switch (command.verb) {
    case Verb::Wait:
      headless_.advanceMs(command.amount);
      return std::nullopt;
    case Verb::Frames:
      // The cast loses nothing, as parseLine holds the amount to kMostFrames, about 5.2 million.
      headless_.advanceFrames(static_cast<int>(command.amount));
      return std::nullopt;
    case Verb::Tap:
    case Verb::Hover: {
      // The shared pointer keeps the element alive until the case ends, even if the tap makes the
      // game drop it.
      Expected<std::shared_ptr<Element>> element = resolve(command);
      if (!element) return Failure{element.error()};
      auto [x, y] = stageCentre(**element);  // where a finger would tap it
      command.verb == Verb::Tap ? headless_.tap(x, y) : headless_.movePointer(x, y);
      return std::nullopt;
    }
    case Verb::TapAt:
      headless_.tap(command.x, command.y);
      return std::nullopt;
    case Verb::HoverAt:
      headless_.movePointer(command.x, command.y);
      return std::nullopt;
    case Verb::KeyBack:
    case Verb::KeyOther:
      headless_.pressKey(command.verb == Verb::KeyBack ? Key::Back : Key::Other);
      return std::nullopt;
    case Verb::KeyPlay:
      headless_.pressKey(playKey(command.path));
      return std::nullopt;
    case Verb::Focus: {
      Element* focused = game_.keyPlay().focusedControl();
      headless_.note("focus " + (focused ? focused->path() : std::string("none")));
      return std::nullopt;
    }
    case Verb::Sweep: {
      // Every control that shows, tapped at its centre without running anything: "dead" is one
      // the player sees and cannot use.
      std::vector<SweptControl> swept = sweepControls(game_.stageRoots());
      // Covered controls get no line and are not counted as dead, but they are in the total. With
      // five swept, one covered and one not reached, four lines are followed by "sweep 5 controls
      // shown, 1 dead".
      size_t dead = 0;
      for (const SweptControl& c : swept) {
        if (c.covered) continue;
        if (!c.reached) ++dead;
        headless_.note("sweep " + c.control->path() + (c.reached ? " reached" : " DEAD"));
      }
      headless_.note("sweep " + std::to_string(swept.size()) + " controls shown, " +
                     std::to_string(dead) + " dead");
      return std::nullopt;
    }
    case Verb::Background:
      headless_.sendToBackground();
      return std::nullopt;
    case Verb::Foreground:
      headless_.bringToForeground();
      return std::nullopt;
    case Verb::Random:
      for (double r : command.reals) headless_.random().queue(r);
      return std::nullopt;
    case Verb::Show: {
      Expected<std::shared_ptr<Element>> element = resolve(command);
      if (!element) return Failure{element.error()};
      headless_.note(showLine(command, **element));
      return std::nullopt;
    }
    case Verb::State:
      headless_.note(stateLine());
      return std::nullopt;
    case Verb::Store:
      headless_.note(storeLine());
      return std::nullopt;
    case Verb::Handlers: {
      std::string line;
      if (auto failure = handlersLine(command, line)) return failure;
      headless_.note(line);
      return std::nullopt;
    }
    case Verb::Screen:
      headless_.note("screen " + std::string(screenName(game_.currentScreen())));
      return std::nullopt;
    case Verb::Settings: {
      std::string line = "settings";
      for (const auto& [name, value] : game_.settings().named()) line += " " + name + "=" + value;
      headless_.note(line);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string Runner::showLine(const Command& command, const Element& element) const {
  // The dialog itself takes its visibility from the game's own state, not from its visible flag.
  // Elements inside it use their flag like others.
  bool dialog = &element == game_.quitDialog().get();
  std::ostringstream line;
  line << "show " << command.path
       << " visible=" << ((dialog ? game_.quitDialogShown() : element.visible) ? 1 : 0);
  if (hasPictures(element.kind())) line << " picture=" << element.picture();
  if (element.kind() == ElementKind::TextField) line << " text=" << quoted(element.text());
  line << " x=" << formatNumber(element.x) << " y=" << formatNumber(element.y)
       << " alpha=" << formatNumber(element.alpha) << " button=" << (element.buttonMark ? 1 : 0)
       << " input=" << (element.pointerInput ? 1 : 0);
  return line.str();
}

// Writes the game's values on one line in a fixed order, so traces can be compared as text. They
// come from the game, its progress and its level, with the fixed costs and bonuses between.
std::string Runner::stateLine() const {
  const GameRoot& g = game_;
  std::ostringstream line;
  auto put = [&](const char* name, double value) {
    line << ' ' << name << '=' << formatNumber(value);
  };
  line << "state";
  put("gamelevel", g.progress.gamelevel);
  line << " myArray=" << listText(*g.progress.myArray);
  put("randomGen", g.progress.randomGen);
  put("randomNum", g.randomNum);
  put("ghiciteConsecutiv", g.ghiciteConsecutiv);
  put("REALscore", g.progress.REALscore);
  put("totalScore", g.level.totalScore);
  put("score_stickere", g.level.score_stickere);
  put("levelscore", g.level.levelscore);
  put("final_score", g.progress.final_score);
  put("rategamenow", g.progress.rategamenow);
  put("score", kStickerCost);
  put("score_hint", kHintCost);
  put("score_variante_gresite", kWrongAnswerCost);
  put("score_facebook", kFacebookBonus);
  put("score_tweeter", kTweeterBonus);
  put("score_google", kGoogleBonus);
  // A once-a-level flag as the trace has always written it: 1 unused, 2 used.
  auto flag = [&](const char* name, bool used) { put(name, used ? 2 : 1); };
  flag("hint_apasat", g.level.hint_apasat);
  flag("varianta_gresita_apasata1", g.level.varianta_gresita_apasata1);
  flag("varianta_gresita_apasata2", g.level.varianta_gresita_apasata2);
  flag("varianta_gresita_apasata3", g.level.varianta_gresita_apasata3);
  flag("facebook_apasat", g.level.facebook_apasat);
  flag("tweeter_apasat", g.level.tweeter_apasat);
  flag("google_apasat", g.level.google_apasat);
  put("backNumber", g.backOpensQuitDialog ? 1 : 0);
  return line.str();
}

// Reads the saved files, not the game's memory, so it shows what a new start would find. A store
// that cannot be read becomes a trace entry and the script goes on.
std::string Runner::storeLine() const {
  Expected<StoreRecord> record = SlotFileStore::peek(dataFolder_, "zarvella");
  if (!record) return "store unreadable=" + quoted(record.error());
  std::string line = "store";
  for (const auto& [key, value] : record->entries()) line += " " + key + "=" + valueText(value);
  return line;
}

std::optional<Failure> Runner::handlersLine(const Command& command, std::string& line) {
  const HandlerList<Handler>* list = nullptr;
  GameRoot& game = game_;
  if (command.path == "GameRoot") {
    if (command.event == "frame") list = &game.tickHandlers();
  } else if (command.path == "app") {
    if (command.event == "key") list = &game.keyHandlers();
    if (command.event == "activate") list = &game.activateHandlers();
    if (command.event == "deactivate") list = &game.deactivateHandlers();
  } else {
    Expected<std::shared_ptr<Element>> element = resolve(command);
    if (!element) return Failure{element.error()};
    if (auto type = pointerEvent(command.event)) list = &(*element)->handlers(*type);
  }
  // Null means that the target has no such event. An event without handlers has an empty list and
  // gives a line that ends after its name.
  if (!list) {
    return fault(
        command,
        "no event '" + command.event + "' for " + command.path +
            " (elements: click, over, out; GameRoot: frame; app: key, activate, deactivate)");
  }
  line = "handlers " + command.path + " " + command.event;
  for (Handler handler : list->ids()) line += " " + std::string(handlerName(handler));
  return std::nullopt;
}

}  // namespace zarvella::sim
