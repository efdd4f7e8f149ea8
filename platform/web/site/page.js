// The page around the game: it takes over the game's code, which the HTML compiles and starts,
// creates the game, delivers the player's input and runs the frame loop. The parts it is made of
// each have a module of their own (drawing, input, storage, sound, games, the service worker);
// the tests' probe, loaded only with ?test, wraps them from outside. The game's C++ calls in
// through zarvella_library.js (Module.page); the page's animation frames call its frame loop.
import { log, traced } from './log.js';
import { drawing, canvas, firstPictures, prepareCanvas, afterFirstFrame } from './drawing.js';
import { queue, listen } from './input.js';
import { store } from './storage.js';
import { sound, endedSounds } from './sound.js';
import { registerWorker, playAgain } from './worker.js';
import { games } from './games.js';

traced('page script runs');
const params = new URLSearchParams(location.search);
// For the tests and the benchmark: the game's clock runs this many times faster.
const speed = Math.max(1, Number(params.get('speed')) || 1);
// The tests' probe, fetched only when asked for; the game starts once it is in place.
const probed = params.has('test') ? import('./probe.js') : null;

let game = 0, running = true;

// The game's own calls, each the one place the page makes it.
const play = {
  clock(ms) { Module._zw_clock(game, ms); },
  tap(x, y) { Module._zw_pointer(game, 1, x, y); },
  move(x, y) { Module._zw_pointer(game, 0, x, y); },
  key(code) { return Module._zw_key(game, code) !== 0; },
  visibility(visible) { Module._zw_visibility(game, visible ? 1 : 0); },
  soundEnded(id) { Module._zw_soundEnded(game, id); },
  frame(ms) { return Module._zw_frame(game, ms) !== 0; },
  flush() { Module._zw_flush(game); },
};

// ---- what the game calls ----
let wakeLock = null, wantAwake = false;
const page = Object.assign({}, drawing, {
  sound,
  store,
  scores: games.scores,
  log(line) { log.line(line); },
  openAddress(address) { games.openAddress(address); },
  setKeepAwake(on) { wantAwake = on; keepAwake(); },
  quit() {
    running = false;
    sound.stopAll();
    if (wakeLock) wakeLock.release().catch(() => {});
    drawing.hide();
    const again = document.getElementById('again');
    again.style.display = 'flex';
    // Played again as a fresh press on this page ends: not as it starts (the rest of the touch
    // would land on a page being replaced), and never by the end of the press that quit.
    let pressed = false;
    again.addEventListener('pointerdown', () => { pressed = true; });
    again.addEventListener('pointerup', () => { if (pressed) { pressed = false; playAgain(); } });
  },
});

function keepAwake() {
  if (!('wakeLock' in navigator)) return;
  if (wantAwake && !wakeLock && !document.hidden) {
    navigator.wakeLock.request('screen').then((lock) => {
      wakeLock = lock;
      lock.addEventListener('release', () => { wakeLock = null; });
    }).catch(() => {});
  } else if (!wantAwake && wakeLock) {
    wakeLock.release().catch(() => {});
  }
}

// ---- input, delivered at the start of each frame ----
listen(canvas, {
  running: () => running,
  tapped: () => sound.unlock(),
  visibility() {
    keepAwake();
    deliverNow();
    loop.schedule();
  },
  leaving() { if (game) play.flush(); },
});

// The page hidden reaches the game when it happens: a hidden page's next frame may be seconds
// away, and what was saved must reach the disk before the phone ends the page.
function deliverNow() {
  if (!game || !running) return;
  loop.clockAt(performance.now());
  deliver();
}

function deliver() {
  while (queue.length && running) {
    const event = queue.shift();
    if (event.kind === 'tap') {
      play.tap(event.x, event.y);
    } else if (event.kind === 'move') {
      play.move(event.x, event.y);
    } else if (event.kind === 'key') {
      const taken = play.key(event.code);
      if (event.history) taken ? history.pushState({ zarvella: true }, '') : history.back();
    } else if (event.kind === 'visibility') {
      play.visibility(event.visible);
    }
  }
  while (endedSounds.length && running) play.soundEnded(endedSounds.shift());
}

// ---- the frame loop: animation frames while shown, a slow timer while hidden ----
let token = 0;
let storedValuesRead = false;
const loop = {
  // The time of the frame or event under way, on the game's clock: the clock is moved to it
  // before its input is delivered.
  clock: 0,
  get running() { return running; },
  clockAt(now) {
    this.clock = now * speed;
    play.clock(this.clock);
  },
  schedule() {
    const mine = ++token;
    if (document.hidden) setTimeout(() => mine === token && loop.frame(performance.now()), 250);
    else requestAnimationFrame((now) => mine === token && loop.frame(now));
  },
  frame(now) {
    if (!running) return;
    loop.clockAt(now);
    deliver();
    if (running && !play.frame(loop.clock)) running = false;
    if (running && storedValuesRead) loop.schedule();
    else if (running) saved.then(() => loop.schedule());
  },
};

afterFirstFrame.unshift(registerWorker);

const fonts = Promise.all([
  new FontFace('ZarvellaSans', 'url(fonts/dejavu-sans.woff2)').load(),
  new FontFace('ZarvellaSans', 'url(fonts/dejavu-sans-bold.woff2)', { weight: 'bold' }).load(),
]).then((faces) => { faces.forEach((face) => document.fonts.add(face)); traced('fonts ready'); })
  .catch(() => log.line('the font cannot be loaded; texts use the browser\'s own'));
const saved = store.preload().then(() => {
  storedValuesRead = true;
  store.ready = true;
  traced('stored values read');
});
// The probe, where asked for, is in place before the game starts.
const ready = probed ? probed.then((probe) => probe.install({ page, play, loop, store, sound, saved, game: () => game }))
                            .catch((e) => log.line('the probe cannot start: ' + e.message))
                     : fonts;

// The game's code, which the HTML compiles and starts, calls the page through Module.page.
Module.page = page;
window.zarvellaStarted.then(() => {
  // The first frame needs no saved progress (the title reads it); the frames after it wait.
  Promise.all([fonts, ready]).then(() => {
    const seed = crypto.getRandomValues(new Uint32Array(2));
    game = Module._zw_create(seed[0] * 4294967296 + seed[1], performance.now() * speed);
    traced('game created');
    if (!game) return;
    history.pushState({ zarvella: true }, '');
    // The first frame waits for its own pictures, so that it is drawn whole at once rather than
    // over later frames that would each ask for more; the canvas is made ready meanwhile.
    firstPictures.then(() => {
      loop.schedule();
      prepareCanvas();
    });
  });
}, (e) => log.line('the game\'s code cannot start in this browser: ' + e.message));
