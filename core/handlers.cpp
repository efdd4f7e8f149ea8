// The handler table built for the game's root: the names, and the dispatch of every handler.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr auto kHandlers = handlerTable<GameRoot>();

// The lookups below index kHandlers by the enum's value, so row i must hold handler i. Swapping
// rows 0 and 1 makes this return false at i = 0 and stops the build.
constexpr bool rowsFollowTheEnum() {
  for (size_t i = 0; i < kHandlers.size(); ++i) {
    if (kHandlers[i].handler != static_cast<Handler>(i)) return false;
  }
  return true;
}

// The array takes its size from the rows written, so a value added to the enum without a row shows
// up here.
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

using Row = HandlerRow<GameRoot>;

void GameRoot::invoke(Handler handler, const PointerEvent& event) {
  const auto& operation = kHandlers[static_cast<size_t>(handler)].operation;
  // get_if gives null when the row holds another kind of operation, so a key handler delivered
  // here runs nothing.
  if (const auto* run = std::get_if<Row::OnPointer>(&operation)) (this->*(*run))(event);
}

void GameRoot::invokeOnKey(Handler handler, KeyPress& press) {
  const auto& operation = kHandlers[static_cast<size_t>(handler)].operation;
  if (const auto* run = std::get_if<Row::OnKey>(&operation)) (this->*(*run))(press);
}

void GameRoot::invokeOnApp(Handler handler) {
  const auto& operation = kHandlers[static_cast<size_t>(handler)].operation;
  if (const auto* run = std::get_if<Row::OnApp>(&operation)) (this->*(*run))();
}

}  // namespace zarvella
