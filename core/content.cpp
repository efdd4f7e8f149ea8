#include "core/content.hpp"

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/platform.hpp"

namespace zarvella {

namespace {

// The names each screen must hold for the game's rules to find them.

std::optional<Failure> readLayout(ContentSource& source, std::string_view path,
                                  std::string_view topName, LayoutNode& out) {
  std::optional<std::string> text = source.read(path);
  if (!text) return Failure{"content/" + std::string(path) + ": the file cannot be read"};
  Expected<LayoutNode> parsed = parseLayout("content/" + std::string(path), *text);
  if (!parsed) return Failure{parsed.error()};
  if (!topName.empty() && parsed->name != topName) {
    return Failure{"content/" + std::string(path) + ":" + std::to_string(parsed->line) +
                   ": field 'name': the top element must be named '" + std::string(topName) + "'"};
  }
  out = std::move(*parsed);
  return std::nullopt;
}

// The elements the game's rules drive, by screen, with their kinds.
struct RequiredElement {
  std::string_view path;
  ElementKind kind;
};

const RequiredElement kTitleElements[] = {
    {"play_btn", ElementKind::Button},
    {"light1", ElementKind::Picture},
};
const RequiredElement kPreloaderElements[] = {
    {"loading_text", ElementKind::Animation},
    {"closeAd", ElementKind::Button},
    {"addsPre", ElementKind::Button},
};
const RequiredElement kQuitDialogElements[] = {
    {"yesBtn_mc", ElementKind::Button},
    {"noBtn_mc", ElementKind::Button},
};
const RequiredElement kGameElements[] = {
    {"poze", ElementKind::PictureStrip},
    {"stichere", ElementKind::Group},
    {"variante/varianta_gresita1/varianta1", ElementKind::TextField},
    {"variante/varianta_gresita2/varianta2", ElementKind::TextField},
    {"variante/varianta_gresita3/varianta3", ElementKind::TextField},
    {"variante/varianta_corecta/varianta4", ElementKind::TextField},
    {"answers/correct", ElementKind::Animation},
    {"answers/wrong", ElementKind::Animation},
    {"extra/hint_info", ElementKind::Button},
    {"extra/facebook_button", ElementKind::Button},
    {"extra/tweeter_button", ElementKind::Button},
    {"extra/google_button", ElementKind::Button},
    {"extra/highscorebtn", ElementKind::Button},
    {"hintboard/boarduldehint/hinturi", ElementKind::TextField},
    {"greatJob/poze", ElementKind::PictureStrip},
    {"greatJob/ANIMALname_greatJob", ElementKind::TextField},
    {"greatJob/panou_hinturi/hinturi_GreatJob", ElementKind::TextField},
    {"greatJob/gamelevel_GreatJob", ElementKind::TextField},
    {"greatJob/realscore_greatJob", ElementKind::TextField},
    {"greatJob/stars", ElementKind::Gauge},
    {"greatJob/next_photo", ElementKind::Button},
    {"text1", ElementKind::TextField},
    {"text2", ElementKind::TextField},
    {"realscore", ElementKind::TextField},
    {"scor_level", ElementKind::TextField},
    {"game_level", ElementKind::TextField},
    {"ghiciteconsecutive", ElementKind::TextField},
    {"randomNumberText", ElementKind::TextField},
    {"randomNumText", ElementKind::TextField},
    {"stars_highscore", ElementKind::Gauge},
    {"review/now", ElementKind::Button},
    {"review/later", ElementKind::Button},
    {"review/likepage", ElementKind::Button},
    {"tryagain/try_yes", ElementKind::Button},
    {"tryagain/try_no", ElementKind::Button},
    {"tryagainend/try_again", ElementKind::Button},
    {"FIRST_FRAME", ElementKind::Button},
    {"TUTORIAL/tut1/close_tutorial1", ElementKind::Button},
    {"adds/vorlane", ElementKind::Button},
    {"moregames", ElementKind::Button},
    {"Audio1_31/play_btn", ElementKind::Button},
};

std::optional<Failure> checkElements(std::string_view file, const LayoutNode& top,
                                     std::span<const RequiredElement> required) {
  for (const RequiredElement& element : required) {
    const LayoutNode* node = findLayoutNode(top, element.path);
    if (!node) {
      return Failure{"content/" + std::string(file) + ": element '" + std::string(element.path) +
                     "' is missing; the game needs it"};
    }
    if (node->kind != element.kind) {
      return Failure{"content/" + std::string(file) + ":" + std::to_string(node->line) +
                     ": field 'kind': '" + std::string(element.path) + "' is of the wrong kind"};
    }
  }
  return std::nullopt;
}

std::optional<Failure> checkStickers(const LayoutNode& game) {
  for (int n = 1; n <= 40; ++n) {
    std::string path = "stichere/sticker" + std::to_string(n);
    const LayoutNode* sticker = findLayoutNode(game, path);
    if (!sticker || sticker->kind != ElementKind::OneShotClip) {
      return Failure{"content/layout/game.layout: element '" + path +
                     "' is missing or not a one-shot clip; the game needs 40 stickers"};
    }
  }
  return std::nullopt;
}

}  // namespace

namespace {

// Reads everything, noting each fault and going on where it can, so that the content checker
// can list them all while start-up stops at the first.
GameContent readContent(ContentSource& source, std::vector<std::string>& faults) {
  GameContent content;
  ScreenLayouts& layouts = content.layouts;
  struct File {
    std::string_view path;
    std::string_view top;
    LayoutNode* node;
    std::span<const RequiredElement> required;
  };
  for (const File& file : {
           File{"layout/boot.layout", "", &layouts.boot, {}},
           File{"layout/titlescreen.layout", "Titlescreen", &layouts.title, kTitleElements},
           File{"layout/preloader.layout", "PRELOADER", &layouts.preloader, kPreloaderElements},
           File{"layout/game.layout", "GAME", &layouts.game, kGameElements},
           File{"layout/quit_dialog.layout", "confirmQuit_mc", &layouts.quitDialog,
                kQuitDialogElements},
       }) {
    std::optional<Failure> failure = readLayout(source, file.path, file.top, *file.node);
    if (!failure) failure = checkElements(file.path, *file.node, file.required);
    if (!failure && file.node == &layouts.game) failure = checkStickers(layouts.game);
    if (failure) faults.push_back(failure->message);
  }
  std::optional<std::string> bank = source.read("bank/questions.tsv");
  if (!bank) {
    faults.push_back("content/bank/questions.tsv: the file cannot be read");
    return content;
  }
  BankReading reading = readBank("content/bank/questions.tsv", *bank);
  faults.insert(faults.end(), reading.faults.begin(), reading.faults.end());
  content.bank = std::move(reading.bank);
  return content;
}

}  // namespace

std::vector<std::string> contentFaults(ContentSource& source) {
  std::vector<std::string> faults;
  readContent(source, faults);
  return faults;
}

Expected<GameContent> loadContent(ContentSource& source) {
  std::vector<std::string> faults;
  GameContent content = readContent(source, faults);
  if (faults.empty()) return content;
  std::string message = faults.front();
  if (faults.size() > 1) {
    message += " (and " + std::to_string(faults.size() - 1) +
               " more; zarvella-content check lists them all)";
  }
  return Failure{message};
}

}  // namespace zarvella
