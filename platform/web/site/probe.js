// The tests' probe, loaded only when the page is opened with ?test: it wraps the page's parts
// from outside and records what the player would see and do: each frame's drawn pictures and
// texts in CSS pixels, the taps and their frames, the saves, the sounds, the log's lines.
// window.zarvella is what the tests and the page bench read.
import { firstFrameAt, fitted, frameNo, toCss, stageArea, linesOf, widthOf, picture, pictureName, cardBox,
         heldPictures } from './drawing.js';
import { log } from './log.js';
import { generationOf } from './storage.js';

export function install({ page, play, loop, store, sound, saved, game }) {
  const probe = { drawn: [], taps: [], saves: [], lines: [], notReady: {}, sounds: [], writes: [], visibility: [],
                  decodedAs: sound.decodedAs, frames: [], reaches: [] };
  const drawn = [];
  // Runs the page's own method, then what is recorded of it (the arguments as the game gave them).
  function after(object, name, record) {
    const own = object[name];
    object[name] = function (...args) {
      const result = own.apply(this, args);
      record(...args);
      return result;
    };
  }
  const ready = (art, number) => picture(pictureName(art, number)).ready;

  after(page, 'beginFrame', (w, h, scale) => {
    drawn.length = 0;
    probe.stage = Object.assign({ scale, stageWidth: w, stageHeight: h, bands: [] }, stageArea());
  });
  after(page, 'beginBand', (x, y, w, h) => probe.stage.bands.push({ x, y, w, h, tiles: [] }));
  after(page, 'drawBandTile', (art, number) => {
    probe.stage.bands[probe.stage.bands.length - 1].tiles.push({ art, ready: ready(art, number) });
  });
  after(page, 'drawPicture', (art, number, x, y, w, h, alpha) => {
    const isReady = ready(art, number);
    // How often each art was drawn before its picture had arrived.
    if (!isReady) probe.notReady[art] = (probe.notReady[art] || 0) + 1;
    drawn.push(Object.assign({ art, picture: number, ready: isReady, alpha }, toCss(x, y, w, h)));
  });
  after(page, 'drawText', (text, x, y, w, h, alpha, size, bold, colour, align, oneLine) => {
    // What the player sees of it: its lines, the widest of them and its size, in CSS pixels.
    const lines = oneLine ? [text] : linesOf(text, size, bold, w);
    const widest = Math.max(...lines.map((l) => widthOf(l, size, bold)));
    drawn.push(Object.assign({ text, alpha, fit: oneLine, lines: lines.length, lineWidth: widest * fitted.scale,
                               fontSize: size * fitted.scale }, toCss(x, y, w, h)));
  });
  after(page, 'drawBanner', (w, h, x, y, label) => drawn.push({ overlay: 'banner', x, y, w, h, label }));
  after(page, 'drawCard', (shade, text, cx, cy, cw, ch, area) => {
    drawn.push({ overlay: shade === 0 ? 'interstitial' : 'leaderboards', text, close: { x: cx, y: cy, w: cw, h: ch },
                 card: cardBox(shade, area) });
  });
  after(page, 'endFrame', () => { probe.drawn = drawn.slice(); });

  // The taps, each timed, and the whole frame that delivered it: input, the frame loop, the write
  // to storage, drawing; the frames until the first whole one.
  const tapsThisFrame = [];
  const tap = play.tap;
  play.tap = (x, y) => {
    const before = performance.now();
    tap(x, y);
    const record = { ms: performance.now() - before, x, y, at: loop.clock };
    tapsThisFrame.push(record);
    probe.taps.push(record);
  };
  const frame = loop.frame;
  loop.frame = (now) => {
    if (!loop.running) return frame(now);
    const before = performance.now();
    const drawnBefore = frameNo;
    tapsThisFrame.length = 0;
    frame(now);
    if (!firstFrameAt || firstFrameAt >= before) {
      probe.frames.push({ start: before, end: performance.now(), drawn: frameNo > drawnBefore, whole: firstFrameAt >= before });
    }
    const ms = performance.now() - before;
    for (const record of tapsThisFrame) record.frameMs = ms;
  };

  // A dry tap asks what this very touch would reach, and runs nothing.
  window.addEventListener('pointerdown', (event) => {
    if (!probe.dryTaps) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    probe.reaches.push({ x: event.clientX, y: event.clientY,
                         paths: cString(Module._zw_tapReaches(game(), event.clientX, event.clientY)).split('\n').filter(Boolean) });
  }, { capture: true });
  document.addEventListener('visibilitychange', () => probe.visibility.push({ hidden: document.hidden, at: loop.clock }));

  const play_ = sound.play;
  sound.play = function (id, name, startMs) {
    probe.sounds.push({ name, at: loop.clock });
    return play_.call(this, id, name, startMs);
  };
  saved.then(() => { probe.opened = generationOf(store.values.get('zarvella')); });
  store.onWritten = (write) => {
    if (write.ms !== undefined) probe.saves.push(write.ms);
    const { ms, ...what } = write;
    probe.writes.push(what);
  };
  const line = log.line;
  log.line = (text) => { probe.lines.push(text); line(text); };
  const quit = page.quit;
  page.quit = () => { probe.quitAt = loop.clock; quit(); };

  function cString(pointer) {
    const heap = Module.HEAPU8;
    let end = pointer;
    while (heap[end]) ++end;
    return new TextDecoder().decode(heap.subarray(pointer, end));
  }

  window.zarvella = {
    probe,
    // Every control that shows, its centre in CSS pixels, covered or not, reached or not.
    sweep: () => JSON.parse(cString(Module._zw_sweep(game()))),
    // The game's level, total score and pending question.
    state: () => (game() ? JSON.parse(cString(Module._zw_state(game()))) : null),
    firstFrame: () => firstFrameAt,
    heldPictures,
  };
}
