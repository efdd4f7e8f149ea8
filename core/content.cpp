#include "core/content.hpp"

#include <initializer_list>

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

}  // namespace

Expected<GameContent> loadContent(ContentSource& source) {
  GameContent content;
  ScreenLayouts& layouts = content.layouts;
  struct File {
    std::string_view path;
    std::string_view top;
    LayoutNode* node;
  };
  for (const File& file : {File{"layout/boot.layout", "", &layouts.boot},
                           File{"layout/titlescreen.layout", "Titlescreen", &layouts.title},
                           File{"layout/preloader.layout", "PRELOADER", &layouts.preloader},
                           File{"layout/game.layout", "GAME", &layouts.game},
                           File{"layout/quit_dialog.layout", "confirmQuit_mc", &layouts.quitDialog}}) {
    if (auto failure = readLayout(source, file.path, file.top, *file.node)) return *failure;
  }
  return content;
}

}  // namespace zarvella
