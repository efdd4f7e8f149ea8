// The browser build's entry points: the page creates the game once its code, font and saved
// progress are at hand, then calls in for every animation frame and every event.

#include <emscripten/emscripten.h>

#include <memory>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/web/web_platform.hpp"

namespace {

struct WebGame {
  zarvella::WebPlatform platform;
  std::unique_ptr<zarvella::GameRoot> game;
  explicit WebGame(uint64_t seed) : platform(seed) {}
};

}  // namespace

extern "C" {

// Returns the game, or null when its content is broken (the debug log says where).
EMSCRIPTEN_KEEPALIVE WebGame* zw_create(double seed) {
  auto web = std::make_unique<WebGame>(uint64_t(seed));
  zarvella::DirContentSource source("/content");
  zarvella::Expected<zarvella::GameContent> content = zarvella::loadContent(source);
  if (!content) {
    web->platform.log().line(content.error());
    return nullptr;
  }
  web->game = std::make_unique<zarvella::GameRoot>(web->platform.platform(), std::move(*content));
  web->platform.start(*web->game);
  return web.release();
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

}  // extern "C"
