/*
 * Turns the content files into the layouts and question bank the game runs on, refusing trees that
 * lack what the game looks up by name. readContent does the work for both public functions: it
 * parses each layout, checks its named elements, reads the bank and collects the faults as text.
 * contentFaults keeps only that list, while loadContent hands out the content only when the list
 * is empty.
 */
#include "core/content.hpp"

#include <initializer_list>
#include <span>
#include <vector>

#include "core/element_names.hpp"
#include "seam/platform.hpp"

namespace zarvella {

namespace {

// Fills out only after reading, parsing and the name check have all succeeded, so a failure leaves
// it as it was. An empty topName accepts a top element of whatever name.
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

// Every element the game's rules drive in that tree must stand at its path, of its kind.
std::optional<Failure> checkElements(std::string_view file, const LayoutNode& top,
                                     std::optional<Tree> tree) {
  for (const ElementNameRow& element : kElementNames) {
    // Without a tree no row compares equal, so the whole table is passed over and the file needs
    // no named elements.
    if (element.tree != tree) continue;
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

// The stickers have no rows in kElementNames, so checkElements covers only the group that holds
// them. Sticker 7 is looked up at stichere/sticker7.
std::optional<Failure> checkStickers(const LayoutNode& game) {
  for (int n = 1; n <= kStickerCount; ++n) {
    std::string path =
        std::string(elementNameRow(ElementName::stichere).path) + "/" + stickerName(n);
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
    std::optional<Tree> tree;
  };
  for (const File& file : {
           File{"layout/boot.layout", "", &layouts.boot, std::nullopt},
           File{"layout/titlescreen.layout", "Titlescreen", &layouts.title, Tree::Titlescreen},
           File{"layout/preloader.layout", "PRELOADER", &layouts.preloader, Tree::PRELOADER},
           File{"layout/game.layout", "GAME", &layouts.game, Tree::GAME},
           File{"layout/quit_dialog.layout", "confirmQuit_mc", &layouts.quitDialog,
                Tree::QuitDialog},
           File{"layout/focus.layout", "focus", &layouts.focus, std::nullopt},
       }) {
    // Each check runs only if the ones before it passed, because a layout that did not load leaves
    // its node without the elements to look for. A layout therefore adds at most one fault, and
    // the loop goes on to the next file.
    std::optional<Failure> failure = readLayout(source, file.path, file.top, *file.node);
    if (!failure) failure = checkElements(file.path, *file.node, file.tree);
    if (!failure && file.node == &layouts.game) failure = checkStickers(layouts.game);
    if (failure) faults.push_back(failure->message);
  }
  std::optional<std::string> bank = source.read("bank/questions.tsv");
  // The bank stays empty here; the recorded fault keeps loadContent from handing it out.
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
  // Three faults give the first one's text and a count of 2 more.
  if (faults.size() > 1) {
    message += " (and " + std::to_string(faults.size() - 1) +
               " more; zarvella-content check lists them all)";
  }
  return Failure{message};
}

}  // namespace zarvella
