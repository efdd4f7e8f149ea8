// The player's input: taps, moves, keys, the back gesture and the page shown or hidden, queued as
// they come and delivered to the game at the start of the next frame (the page hidden at once).

export const queue = [];

// The page's keys, as the game knows them (PageKey in page_input.hpp): the desktop's map.
const KEY = { other: 0, back: 1, answer1: 2, answer2: 3, answer3: 4, answer4: 5, hint: 6, press: 7,
              focusNext: 8, focusPrevious: 9, focusUp: 10, focusDown: 11, focusLeft: 12, focusRight: 13 };
const KEYS = {
  Escape: KEY.back, '1': KEY.answer1, '2': KEY.answer2, '3': KEY.answer3, '4': KEY.answer4,
  h: KEY.hint, H: KEY.hint, Enter: KEY.press, ' ': KEY.press,
  ArrowUp: KEY.focusUp, ArrowDown: KEY.focusDown, ArrowLeft: KEY.focusLeft, ArrowRight: KEY.focusRight,
};
function pageKey(event) {
  // With Control, Alt or Meta held a key is the browser's (a tab switch, a reload).
  if (event.ctrlKey || event.altKey || event.metaKey) return KEY.other;
  if (event.key === 'Tab') return event.shiftKey ? KEY.focusPrevious : KEY.focusNext;
  return KEYS[event.key] || KEY.other;
}

// on: running() whether the game still plays; tapped() at each tap, before it is queued (the
// sound unlocks); visibility() once the page was shown or hidden; leaving() as the page goes.
export function listen(canvas, on) {
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    on.tapped();
    queue.push({ kind: 'tap', x: event.clientX, y: event.clientY, at: performance.now() });
  });
  canvas.addEventListener('pointermove', (event) => {
    const last = queue[queue.length - 1];
    if (last && last.kind === 'move') queue.pop();
    queue.push({ kind: 'move', x: event.clientX, y: event.clientY });
  });
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  window.addEventListener('keydown', (event) => {
    const code = pageKey(event);
    // A key the game plays with neither scrolls the page nor moves the browser's focus.
    if (code !== KEY.other) event.preventDefault();
    if (event.repeat || !on.running()) return;
    queue.push({ kind: 'key', code, history: false });
  });
  // The phone's back gesture and button go through the page's history: one entry of our own
  // stands above the page, and a back the game takes puts it back.
  window.addEventListener('popstate', () => queue.push({ kind: 'key', code: KEY.back, history: true }));
  document.addEventListener('visibilitychange', () => {
    queue.push({ kind: 'visibility', visible: !document.hidden });
    on.visibility();
  });
  window.addEventListener('pagehide', () => on.leaving());
}
