// The stage on the canvas: the pictures (fetched when first drawn or asked for ahead, decoded off
// the main thread, kept within a budget), the texts in the game's web font, and the draw calls the
// game makes each frame.
import { log, traced } from './log.js';

export const canvas = document.getElementById('stage');
const ctx = canvas.getContext('2d', { alpha: false });
// Decoded bytes held of the pictures the game screen does not keep (a game shows 201 car
// pictures): past it, those not drawn in the last frame are given back.
const PICTURE_BUDGET = 4 << 20;
// The canvas is drawn at most at twice the CSS pixels: the pictures are no wider than the stage,
// so a third pixel per CSS pixel sharpens only the texts, and at a phone's DPR 3 it would cost
// 12 MB per copy of the canvas (the page, its snapshot and the compositor's).
const MOST_PIXELS_PER_CSS_PIXEL = 2;
let dpr = 1, cssW = 1, cssH = 1, stageW = 1, stageH = 1;
// Where the stage stands on the page, in CSS pixels (the game's fit of the stage).
export let fitted = { scale: 1, offsetX: 0, offsetY: 0 };
export let frameNo = 0, firstFrameAt = 0;
// Called once, after the first whole frame: what waited for it may start.
export const afterFirstFrame = [];

function fit() {
  dpr = Math.min(MOST_PIXELS_PER_CSS_PIXEL, window.devicePixelRatio || 1);
  cssW = window.innerWidth;
  cssH = window.innerHeight;
  // Set only when changed: setting a canvas's size, even to the same, drops its pixels.
  const width = Math.round(cssW * dpr), height = Math.round(cssH * dpr);
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  canvas.style.width = cssW + 'px';
  canvas.style.height = cssH + 'px';
}
fit();
window.addEventListener('resize', fit);

// The canvas's pixels made ahead of the first frame, while it waits for its animation frame
// (5 ms on a phone-sized canvas).
export function prepareCanvas() {
  ctx.fillStyle = '#080e20';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
}

// ---- pictures ----
// Decoded pictures are bitmaps the page closes itself, so that what a screen left or a played
// level no longer shows is given back at once rather than whenever the browser's caches choose.
const pictures = new Map();
let pictureBytes = 0, arrived = false;

// Pictures the game asks for ahead (the game screen's, while the title and the preloader show)
// are fetched once the first frame is drawn, so that they never slow the start, and kept: a mark
// must show with its first picture, not after its moment has passed. One at a time: the title
// and the preloader stand for seconds, and decoding several at once left the page holding 3 to
// 7 MB more after its level.
const ahead = [];
const AHEAD_AT_ONCE = 1;
let aheadFetching = 0;

// A kept animation longer than its head (the marks, the gauges) holds only its first pictures
// decoded, so that it always starts at once, and the rest as their fetched files: while it plays,
// the pictures just ahead of the one drawn are decoded (a tenth of a second's worth at least,
// decoding takes a few milliseconds each), and those it has left are given back a moment later.
// Holding all of them decoded cost 10 MB for the four animations of a question.
const ANIMATION_HEAD = 10;
const ANIMATION_AHEAD = 10;
const ANIMATION_LINGER_FRAMES = 5;
const animations = new Map();  // art -> the numbers of its first and last pictures
// Pictures drawn alike share one bitmap, under the first one's name (the build lists them).
const samePictures = new Map(((document.querySelector('meta[name="zarvella-same-pictures"]') || {}).content || '')
  .split(' ').filter(Boolean).map((pair) => pair.split('=')));

// Pictures whose clear margins the build cut away: the box that is left, in the whole picture's
// pixels, and the whole picture's size (x, y, width, height, whole width, whole height).
const crops = new Map(((document.querySelector('meta[name="zarvella-picture-crops"]') || {}).content || '')
  .split(' ').filter(Boolean).map((pair) => {
    const [name, box] = pair.split('=');
    return [name, box.split(',').map(Number)];
  }));

function fetched(name) {
  return fetch('assets/' + name + '.webp')
    .then((response) => (response.ok ? response.blob() : Promise.reject(new Error(response.status))));
}

// A picture is an ImageBitmap, or for the first frame's an image element the HTML decoded.
function release(bitmap) {
  if (bitmap.close) bitmap.close();
}

export function pictureName(art, number) { return art + '-' + String(number).padStart(3, '0'); }

// The picture's entry, its fetch started if it has none; started: a decode already under way
// (the first frame's, begun by the HTML itself); encodedOnly: fetched and held undecoded (an
// animation's picture past its head).
export function picture(drawnName, started, encodedOnly) {
  const name = sharedName(drawnName);
  let entry = pictures.get(name);
  if (entry) return entry;
  // kept: held for the whole run; untilDrawn: held until its first frame on the stage; encoded:
  // the fetched file, where the bitmap is made again whenever it is wanted; wanted: the last frame
  // that drew it or a picture just before it in its animation.
  entry = { name, bitmap: null, ready: false, bytes: 0, lastFrame: frameNo, kept: false, untilDrawn: false,
            fetched: null, decoding: null, encoded: null, wanted: frameNo, crop: crops.get(name) || null };
  pictures.set(name, entry);
  const file = started ? null : fetched(name);
  if (encodedOnly) {
    entry.fetched = file.then((blob) => { entry.encoded = blob; }).catch(() => missing(entry));
    return entry;
  }
  entry.fetched = (started || file.then((blob) => createImageBitmap(blob)))
    .then((bitmap) => decodedInto(entry, bitmap))
    .catch(() => missing(entry));
  return entry;
}
function decodedInto(entry, bitmap) {
  if (pictures.get(entry.name) !== entry) return release(bitmap);
  entry.bitmap = bitmap;
  entry.ready = true;
  entry.bytes = bitmap.width * bitmap.height * 4;
  pictureBytes += entry.bytes;
  arrived = true;
  if (!firstFrameAt) traced('decoded ' + entry.name);
}
function missing(entry) {
  entry.failed = true;
  log.line('picture ' + entry.name + ' is missing from the site');
}
// An animation's pictures from first to last wanted now: decoded from their files where they are not.
function want(art, first, last) {
  const head = animations.get(art).first + ANIMATION_HEAD;
  for (let n = first; n <= last; ++n) {
    const entry = picture(pictureName(art, n), null, n >= head);
    entry.wanted = frameNo;
    if (entry.ready || entry.decoding || !entry.encoded) continue;
    entry.decoding = createImageBitmap(entry.encoded)
      .then((bitmap) => { entry.decoding = null; decodedInto(entry, bitmap); })
      .catch(() => { entry.decoding = null; missing(entry); });
  }
}
// An animation's decoded picture it has left for a while, given back (its file stays).
function undecode(entry) {
  pictureBytes -= entry.bytes;
  entry.bytes = 0;
  entry.ready = false;
  release(entry.bitmap);
  entry.bitmap = null;
}
function sharedName(drawnName) { return samePictures.get(drawnName) || drawnName; }
function existing(drawnName) { return pictures.get(sharedName(drawnName)); }
// The names of the pictures held decoded.
export function heldPictures() { return [...pictures.values()].filter((e) => e.ready).map((e) => e.name); }

// The first frame's pictures, which the HTML asks for and starts decoding itself before this
// script has arrived: held until the stage has drawn them.
export const firstPictures = Promise.all(Object.entries(window.zarvellaFirstPictures || {}).map(([name, started]) => {
  const entry = picture(name, started);
  entry.untilDrawn = true;
  return entry.fetched;
}));
// The first frame is the first drawn whole: every picture it draws at hand.
let frameWhole = true;
function drawnReady(entry) {
  if (!entry.ready && !entry.failed) frameWhole = false;
}

function fetchAhead() {
  if (!firstFrameAt) return;  // the first frame comes first
  while (aheadFetching < AHEAD_AT_ONCE && ahead.length) {
    const { name, keep, encodedOnly } = ahead.shift();
    const entry = picture(name, null, encodedOnly);
    if (keep) entry.kept = true;
    else entry.untilDrawn = true;
    if (entry.ready || entry.encoded) continue;
    aheadFetching += 1;
    entry.fetched.finally(() => { aheadFetching -= 1; fetchAhead(); });
  }
}
afterFirstFrame.push(fetchAhead);

function keptBytes() {
  let bytes = 0;
  for (const entry of pictures.values()) if (entry.kept) bytes += entry.bytes;
  return bytes;
}
// Past the budget, the pictures not kept and not drawn in the last frame are given back (all of
// them, when the game asks); an animation's pictures it has left, a few frames after.
function forget(all) {
  let unkept = pictureBytes - keptBytes();
  for (const [name, entry] of pictures) {
    if (entry.encoded) {
      if (entry.ready && entry.wanted < frameNo - ANIMATION_LINGER_FRAMES) undecode(entry);
      continue;
    }
    if (entry.kept || entry.untilDrawn) continue;
    if (!all && (unkept <= PICTURE_BUDGET || entry.lastFrame >= frameNo)) continue;
    pictureBytes -= entry.bytes;
    unkept -= entry.bytes;
    if (entry.bitmap) release(entry.bitmap);
    pictures.delete(name);
  }
}

// Draws the picture into the box its whole would fill (the game's size where it gives none).
function drawEntry(entry, x, y, w, h) {
  const crop = entry.crop;
  if (!crop) {
    if (w <= 0 || h <= 0) { w = entry.bitmap.width; h = entry.bitmap.height; }
    ctx.drawImage(entry.bitmap, x, y, w, h);
    return;
  }
  const [cx, cy, cw, ch, wholeW, wholeH] = crop;
  if (w <= 0 || h <= 0) { w = wholeW; h = wholeH; }
  const sx = w / wholeW, sy = h / wholeH;
  ctx.drawImage(entry.bitmap, x + cx * sx, y + cy * sy, cw * sx, ch * sy);
}

// ---- texts: DejaVu as a web font, wrapped within the field or fitted on one line ----
const wrapped = new Map();
// The game fits a text by measuring it at several sizes, every frame it draws it.
const measured = new Map();
export function widthOf(text, size, bold) {
  const key = (bold ? 'b' : 'r') + size + '\u0000' + text;
  let width = measured.get(key);
  if (width !== undefined) return width;
  ctx.font = fontOf(size, bold);
  width = ctx.measureText(text).width;
  if (measured.size > 2000) measured.clear();
  measured.set(key, width);
  return width;
}
function fontOf(size, bold) { return (bold ? 'bold ' : '') + size + 'px ZarvellaSans'; }
export function linesOf(text, size, bold, width) {
  const key = text + '\u0000' + size + (bold ? 'b' : '') + width;
  let lines = wrapped.get(key);
  if (lines) return lines;
  ctx.font = fontOf(size, bold);
  lines = [];
  for (const paragraph of text.split('\n')) {
    let line = '';
    for (const word of paragraph.split(' ')) {
      const candidate = line ? line + ' ' + word : word;
      if (line && ctx.measureText(candidate).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push(line);
  }
  if (wrapped.size > 600) wrapped.clear();
  wrapped.set(key, lines);
  return lines;
}

// Stage units to CSS pixels.
export function toCss(x, y, w, h) {
  const f = fitted;
  return { x: f.offsetX + x * f.scale, y: f.offsetY + y * f.scale, w: w * f.scale, h: h * f.scale };
}
export function stageArea() { return toCss(0, 0, stageW, stageH); }
// Stage units to the canvas's pixels.
function stageTransform() {
  const f = fitted;
  ctx.setTransform(dpr * f.scale, 0, 0, dpr * f.scale, dpr * f.offsetX, dpr * f.offsetY);
}

// With fit, the size comes down until the whole text stands inside the box.
function cardText(text, box, size, colour, fit) {
  ctx.fillStyle = colour;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  let lines = linesOf(text, size, true, box.w - 16);
  while (fit && size > 9 && lines.length * size * 1.25 > box.h - 24) {
    size -= 0.5;
    lines = linesOf(text, size, true, box.w - 16);
  }
  ctx.font = fontOf(size, true);
  const lh = size * 1.25;
  let y = box.y + box.h / 2 - (lines.length - 1) * lh / 2;
  for (const line of lines) { ctx.fillText(line, box.x + box.w / 2, y); y += lh; }
}

// The card over the stage's area (CSS pixels): shade 0 the sample advert, 1 the leaderboards.
export function cardBox(shade, area) {
  return shade === 0 ? { x: area.x + area.w / 10, y: area.y + area.h / 5, w: area.w * 0.8, h: area.h * 0.6 }
                     : { x: area.x + area.w / 12, y: area.y + area.h / 8, w: area.w * 10 / 12, h: area.h * 0.75 };
}

// The band being drawn (CSS pixels; one object, set each band), and whether a tile reaches into it.
const band = { x: 0, y: 0, w: 0, h: 0 };
function overlaps(box, x, y, w, h) {
  return x < box.x + box.w && x + w > box.x && y < box.y + box.h && y + h > box.y;
}

// ---- what the game draws with, each frame from beginFrame to endFrame ----
export const drawing = {
  cssWidth() { return cssW; },
  cssHeight() { return cssH; },
  measureText(text, size, bold) { return widthOf(text, size, bold); },
  // Nothing laid out past the stage's edges shows in the bands beside it: each band is drawn over
  // it from an opaque fill, rather than the stage clipped (a clip needs a saved state, an object
  // for the collector, every frame). The bands carry the stage's backdrop on (beginBand to endBand).
  beginFrame(w, h, scale, offsetX, offsetY) {
    stageW = w; stageH = h;
    fitted = { scale, offsetX, offsetY };
    ++frameNo;
    frameWhole = true;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#080e20';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    stageTransform();
  },
  beginBand(x, y, w, h) {
    band.x = x; band.y = y; band.w = w; band.h = h;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#080e20';
    ctx.fillRect(x, y, w, h);
  },
  drawBandTile(art, number, x, y, w, h, flipX, flipY, alpha) {
    const entry = picture(pictureName(art, number));
    entry.lastFrame = frameNo;
    drawnReady(entry);
    // Each band draws the tiles beside its own edge of the stage: a tile lies wholly in its band
    // (or past the window), so the band needs no clip.
    if (!entry.ready || !overlaps(band, x, y, w, h)) return;
    // Mirrored by its own transform rather than a saved and restored state: a saved state is an
    // object for the collector, several per frame.
    ctx.setTransform(flipX ? -dpr : dpr, 0, 0, flipY ? -dpr : dpr, dpr * (flipX ? x + w : x), dpr * (flipY ? y + h : y));
    ctx.globalAlpha = alpha;
    drawEntry(entry, 0, 0, w, h);
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  },
  endBand(shade) {
    ctx.globalAlpha = shade;
    ctx.fillStyle = '#000000';
    ctx.fillRect(band.x, band.y, band.w, band.h);
    stageTransform();
  },
  drawPicture(art, number, x, y, w, h, alpha) {
    const animation = animations.get(art);
    if (animation) want(art, number, Math.min(animation.last, number + ANIMATION_AHEAD));
    let entry = picture(pictureName(art, number));
    entry.lastFrame = frameNo;
    drawnReady(entry);
    if (entry.ready) entry.untilDrawn = false;
    // An animation's picture not decoded in time: the nearest before it stands in.
    for (let n = number - 1; animation && !entry.ready && n >= animation.first; --n) entry = existing(pictureName(art, n)) || entry;
    if (!entry.ready) return;  // it arrives over the next frames
    ctx.globalAlpha = alpha;
    drawEntry(entry, x, y, w, h);
  },
  drawText(text, x, y, w, h, alpha, size, bold, colour, align, oneLine) {
    const lines = oneLine ? [text] : linesOf(text, size, bold, w);
    // A fitted text longer than its box even at its smallest size is cut at the box's edge.
    const cut = oneLine && widthOf(text, size, bold) > w;
    if (cut) { ctx.save(); ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip(); }
    ctx.globalAlpha = alpha;
    ctx.font = fontOf(size, bold);
    ctx.fillStyle = colour;
    ctx.textAlign = align === 1 ? 'center' : align === 2 ? 'right' : 'left';
    ctx.textBaseline = 'middle';
    const lh = size * 1.17;
    const left = align === 1 ? x + w / 2 : align === 2 ? x + w : x;
    let at = y + h / 2 - (lines.length - 1) * lh / 2;
    for (const line of lines) { ctx.fillText(line, left, at); at += lh; }
    if (cut) ctx.restore();
  },
  drawBanner(w, h, x, y, label) {
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.globalAlpha = 1;
    const box = { x, y, w, h };
    ctx.fillStyle = '#f6f6f0';  // opaque: the room kept for the advert never shows through
    ctx.fillRect(x, y, w, h);
    ctx.strokeStyle = '#e68214';
    ctx.lineWidth = 3;
    ctx.strokeRect(x + 1.5, y + 1.5, w - 3, h - 3);
    cardText(label, box, Math.max(9, Math.min(h / 4, w / 22)), '#5a3c14');
    stageTransform();
  },
  // A card over the stage's area (CSS pixels), with a close button where one is given.
  drawCard(shade, text, cx, cy, cw, ch, area) {
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = shade === 0 ? 'rgba(20,24,40,0.96)' : 'rgba(10,16,36,0.92)';
    ctx.fillRect(area.x, area.y, area.w, area.h);
    const card = cardBox(shade, area);
    ctx.fillStyle = shade === 0 ? '#faecc8' : '#1a2854';
    ctx.fillRect(card.x, card.y, card.w, card.h);
    ctx.strokeStyle = shade === 0 ? '#e68214' : '#ffc846';
    ctx.lineWidth = 3;
    ctx.strokeRect(card.x, card.y, card.w, card.h);
    // The leaderboards' close button stands inside the card's top: the text keeps below it.
    const below = shade === 1 && cw > 0 ? cy + ch - card.y : 0;
    cardText(text, { x: card.x, y: card.y + below, w: card.w, h: card.h - below }, Math.max(14, area.w / 22),
             shade === 0 ? '#46280a' : '#ffffff', true);
    if (cw > 0) {
      ctx.fillStyle = '#c83228';
      ctx.fillRect(cx, cy, cw, ch);
      cardText('CLOSE ✕', { x: cx, y: cy, w: cw, h: ch }, 18, '#ffffff');
    }
    stageTransform();
  },
  endFrame() {
    ctx.globalAlpha = 1;
    if (!firstFrameAt && frameWhole) {
      firstFrameAt = performance.now();
      performance.mark('zarvella-first-frame');
      for (const then of afterFirstFrame) setTimeout(then, 0);
    }
    forget(false);
  },
  picturesArrived() { const was = arrived; arrived = false; return was; },
  forgetPictures() { forget(true); },
  picturesAhead(art, first, last, keep) {
    // A picture asked for ahead and not kept waits for its first frame only until the next one of
    // its art is asked for: the next car drawn replaces the one before it (drawn again after a
    // later tap), which would otherwise be held for the rest of the game.
    if (!keep) {
      const prefix = art + '-';
      for (const entry of pictures.values()) if (entry.untilDrawn && entry.name.startsWith(prefix)) entry.untilDrawn = false;
      for (let i = ahead.length - 1; i >= 0; --i) if (!ahead[i].keep && ahead[i].name.startsWith(prefix)) ahead.splice(i, 1);
    }
    if (keep && last - first + 1 > ANIMATION_HEAD) animations.set(art, { first, last });
    for (let n = first; n <= last; ++n) {
      ahead.push({ name: pictureName(art, n), keep, encodedOnly: keep && n - first >= ANIMATION_HEAD });
    }
    fetchAhead();
  },
  hide() { canvas.style.display = 'none'; },
};
