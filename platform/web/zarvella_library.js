// The C++ side's doors into the page: each decodes its strings and hands over to the page's
// object (site/page.js), which owns the canvas, Web Audio, IndexedDB and the page's services.
mergeInto(LibraryManager.library, {
  zw_log: function (text, length) { Module.page.log(UTF8ToString(text, length)); },
  zw_beginFrame: function (w, h, scale, offsetX, offsetY) {
    Module.page.beginFrame(w, h, scale, offsetX, offsetY);
  },
  zw_beginBand: function (x, y, w, h) { Module.page.beginBand(x, y, w, h); },
  zw_drawBandTile: function (art, artLength, picture, x, y, w, h, flipX, flipY, alpha) {
    Module.page.drawBandTile(UTF8ToString(art, artLength), picture, x, y, w, h, flipX !== 0,
                             flipY !== 0, alpha);
  },
  zw_endBand: function (shade) { Module.page.endBand(shade); },
  zw_measureText: function (text, length, size, bold) {
    return Module.page.measureText(UTF8ToString(text, length), size, bold !== 0);
  },
  zw_drawPicture: function (art, artLength, picture, x, y, w, h, alpha) {
    Module.page.drawPicture(UTF8ToString(art, artLength), picture, x, y, w, h, alpha);
  },
  zw_drawText: function (text, length, x, y, w, h, alpha, size, bold, colour, colourLength, align,
                        oneLine) {
    Module.page.drawText(UTF8ToString(text, length), x, y, w, h, alpha, size, bold,
                         UTF8ToString(colour, colourLength), align, oneLine !== 0);
  },
  zw_drawBanner: function (w, h, x, y, label, length) {
    Module.page.drawBanner(w, h, x, y, UTF8ToString(label, length));
  },
  zw_drawCard: function (shade, text, length, cx, cy, cw, ch, ax, ay, aw, ah) {
    Module.page.drawCard(shade, UTF8ToString(text, length), cx, cy, cw, ch,
                         { x: ax, y: ay, w: aw, h: ah });
  },
  zw_endFrame: function () { Module.page.endFrame(); },
  zw_picturesArrived: function () { return Module.page.picturesArrived() ? 1 : 0; },
  zw_forgetPictures: function () { Module.page.forgetPictures(); },
  zw_picturesAhead: function (art, artLength, first, last, keep) {
    Module.page.picturesAhead(UTF8ToString(art, artLength), first, last, keep !== 0);
  },
  zw_cssWidth: function () { return Module.page.cssWidth(); },
  zw_cssHeight: function () { return Module.page.cssHeight(); },
  zw_devicePixelRatio: function () { return window.devicePixelRatio || 1; },
  // The page is the game's screen: no wider than the window it stands in (Firefox reports the
  // desktop's screen also for a phone's page).
  zw_screenWidth: function () {
    return Math.min((window.screen && window.screen.width) || window.innerWidth, window.innerWidth);
  },

  zw_soundPlay: function (id, name, length, startMs) {
    Module.page.sound.play(id, UTF8ToString(name, length), startMs);
  },
  zw_soundStop: function (id) { Module.page.sound.stop(id); },
  zw_soundPosition: function (id) { return Module.page.sound.position(id); },
  zw_soundStopAll: function () { Module.page.sound.stopAll(); },

  zw_storeReady: function () { return Module.page.store.ready ? 1 : 0; },
  zw_storeLength: function (name, length) {
    return Module.page.store.lengthOf(UTF8ToString(name, length));
  },
  zw_storeCopy: function (name, length, out) {
    HEAPU8.set(Module.page.store.valueOf(UTF8ToString(name, length)), out);
  },
  zw_storeWrite: function (name, length, bytes, count, generation) {
    Module.page.store.write(UTF8ToString(name, length), HEAPU8.slice(bytes, bytes + count),
                            generation);
  },
  zw_storeSync: function () { Module.page.store.sync(); },
  zw_storeSetAside: function (name, length, out, outSize) {
    var key = Module.page.store.setAside(UTF8ToString(name, length));
    if (!key) return 0;
    stringToUTF8(key, out, outSize);
    return Math.min(lengthBytesUTF8(key), outSize - 1);
  },

  zw_scoresAddress: function (out, size) {
    var address = Module.page.scores.address;
    if (address) stringToUTF8(address, out, size);
    return lengthBytesUTF8(address);
  },
  zw_scoresSend: function (id, method, methodLength, path, pathLength, body, bodyLength) {
    Module.page.scores.send(id, UTF8ToString(method, methodLength), UTF8ToString(path, pathLength),
                            UTF8ToString(body, bodyLength));
  },
  zw_scoresAnswerId: function () { return Module.page.scores.first().id; },
  zw_scoresAnswerStatus: function () { return Module.page.scores.first().status; },
  zw_scoresAnswerRetryAfter: function () { return Module.page.scores.first().retryAfter; },
  zw_scoresAnswerLength: function () { return lengthBytesUTF8(Module.page.scores.first().body); },
  zw_scoresAnswerTake: function (out) {
    var answer = Module.page.scores.take();
    stringToUTF8(answer.body, out, lengthBytesUTF8(answer.body) + 1);
  },
  zw_open: function (address, length) { Module.page.openAddress(UTF8ToString(address, length)); },
  zw_setKeepAwake: function (on) { Module.page.setKeepAwake(on !== 0); },
  zw_quit: function () { Module.page.quit(); },
});
