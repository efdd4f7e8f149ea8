// The bare page's code: as little as an emscripten page can be that still draws through its
// WebAssembly, so that the page bench can set the game's start beside the browser's own floor.

#include <emscripten/emscripten.h>

extern "C" {
void bare_draw(int frame);

EMSCRIPTEN_KEEPALIVE void bare_frame(int frame) {
  bare_draw(frame);
}
}
