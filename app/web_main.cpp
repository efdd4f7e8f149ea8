// The browser build's entry points: the page creates the game once its code, font and saved
// progress are at hand, then calls in for every animation frame and every event.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "core/tap_sweep.hpp"
#include "platform/web/embedded_content.hpp"
#include "platform/web/web_platform.hpp"

namespace {

struct WebGame {
  zarvella::WebPlatform platform;
  std::unique_ptr<zarvella::GameRoot> game;
  explicit WebGame(uint64_t seed) : platform(seed) {}
};

}  // namespace

extern "C" {

// Returns the game, started at the page's time nowMs, or null when its content is broken (the
// debug log says where).
EMSCRIPTEN_KEEPALIVE WebGame* zw_create(double seed, double nowMs) {
  auto web = std::make_unique<WebGame>(uint64_t(seed));
  zarvella::EmbeddedContentSource source;
  zarvella::Expected<zarvella::GameContent> content = zarvella::loadContent(source);
  if (!content) {
    web->platform.log().line(content.error());
    return nullptr;
  }
  web->game = std::make_unique<zarvella::GameRoot>(web->platform.platform(), std::move(*content));
  web->platform.advanceClock(nowMs);
  web->platform.start(*web->game);
  return web.release();
}

// Before a frame's input, and before an event the page delivers at once.
EMSCRIPTEN_KEEPALIVE void zw_clock(WebGame* web, double nowMs) {
  web->platform.advanceClock(nowMs);
}

EMSCRIPTEN_KEEPALIVE int zw_frame(WebGame* web, double nowMs) {
  return web->platform.frame(nowMs) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zw_pointer(WebGame* web, int tap, double x, double y) {
  web->platform.pointer(tap != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE int zw_key(WebGame* web, int code) {
  return web->platform.key(code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zw_visibility(WebGame* web, int visible) {
  web->platform.visibility(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void zw_soundEnded(WebGame* web, double playback) {
  web->platform.soundEnded(zarvella::PlaybackId(playback));
}

EMSCRIPTEN_KEEPALIVE void zw_flush(WebGame* web) {
  web->platform.flush();
}

// For the browser tests: every control that shows, with its centre in CSS pixels, whether
// something else shows over it and whether a tap there reaches it, as JSON lines.
EMSCRIPTEN_KEEPALIVE const char* zw_sweep(WebGame* web) {
  static std::string out;
  out = "[";
  zarvella::StageFit fit = web->platform.currentFit();
  for (const zarvella::SweptControl& c : zarvella::sweepControls(web->game->stageRoots())) {
    zarvella::StagePoint at = zarvella::stageToWindow(fit, c.x, c.y);
    if (out.size() > 1) out += ",";
    out += "{\"path\":\"" + c.control->path() + "\",\"x\":" + std::to_string(at.x) +
           ",\"y\":" + std::to_string(at.y) + ",\"covered\":" + (c.covered ? "true" : "false") +
           ",\"reached\":" + (c.reached ? "true" : "false") + "}";
  }
  out += "]";
  return out.c_str();
}

// For the browser tests: the game's level, total score and pending question, as JSON (on the
// title, what the saved progress held).
EMSCRIPTEN_KEEPALIVE const char* zw_state(WebGame* web) {
  static std::string out;
  const zarvella::GameRoot& game = *web->game;
  out = "{\"level\":" + std::to_string(int64_t(game.progress.gamelevel)) +
        ",\"score\":" + std::to_string(game.progress.REALscore) +
        ",\"pending\":" + std::to_string(game.progress.randomGen) + ",\"screen\":\"" +
        std::string(zarvella::screenName(game.currentScreen())) + "\"}";
  return out.c_str();
}

// For the browser tests: what a tap at a page point would reach, run nothing; the controls' paths
// joined by newlines, innermost first.
EMSCRIPTEN_KEEPALIVE const char* zw_tapReaches(WebGame* web, double x, double y) {
  static std::string out;
  out.clear();
  zarvella::StagePoint at = zarvella::windowToStage(web->platform.currentFit(), x, y);
  for (zarvella::Element* element : zarvella::tapReaches(web->game->stageRoots(), at.x, at.y)) {
    out += element->path() + "\n";
  }
  return out.c_str();
}

}  // extern "C"
