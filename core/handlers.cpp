// The handler table built for the game's root: the names, and the dispatch of every handler.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr auto kHandlers = handlerTable<GameRoot>();

constexpr bool rowsFollowTheEnum() {
  for (size_t i = 0; i < kHandlers.size(); ++i) {
    if (kHandlers[i].handler != static_cast<Handler>(i)) return false;
  }
  return true;
}

static_assert(kHandlers.size() == kHandlerCount, "the handler table needs one row per handler");
static_assert(rowsFollowTheEnum(), "the handler table's rows must follow the order of the enum");

}  // namespace

std::string_view handlerName(Handler handler) {
  return kHandlers[static_cast<size_t>(handler)].name;
}

std::optional<Handler> handlerByName(std::string_view name) {
  for (const auto& row : kHandlers) {
    if (row.name == name) return row.handler;
  }
  return std::nullopt;
}

void GameRoot::invoke(Handler handler, const PointerEvent& event) {
  if (auto operation = kHandlers[static_cast<size_t>(handler)].operation) (this->*operation)(event);
}

}  // namespace zarvella
