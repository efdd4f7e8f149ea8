#pragma once

#include <cstddef>
#include <cstdint>

namespace zarvella {

// Each screen's wiring is one table (shell/wiring.cpp): the title, the preloader, the game screen,
// the quit dialog, the notice over the title, the music widget, and the app's own events.
enum class Wiring : uint8_t { App, Titlescreen, PRELOADER, GAME, QuitDialog, Notice, Music };
inline constexpr size_t kWiringCount = size_t(Wiring::Music) + 1;

// What a handler of a wiring table is to the rules that take it away and give it back: the
// answers' handlers go at the correct answer and come back at the next level, the hint's when it
// is taken, a sticker's when it is peeled; the restart takes away those tagged as taken at the
// restart, the title those taken at the title; the background guard and the back key come and go
// by their own rules.
using WireTags = uint8_t;
inline constexpr WireTags kUntagged = 0;
inline constexpr WireTags kAnswer = 1;
inline constexpr WireTags kHint = 2;
inline constexpr WireTags kSticker = 4;
inline constexpr WireTags kTakenAtRestart = 8;
inline constexpr WireTags kTakenAtTitle = 16;
inline constexpr WireTags kGuard = 32;
inline constexpr WireTags kBackKey = 64;

}  // namespace zarvella
