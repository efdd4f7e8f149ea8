#pragma once

#include <string>
#include <string_view>

namespace zarvella::scores {

// The name a board shows for a player: two words from fixed lists and four digits, drawn from
// the player's random id, so that no player can write a text others must read and every
// engine shows the same name without keeping it.
std::string displayName(std::string_view player);

}  // namespace zarvella::scores
