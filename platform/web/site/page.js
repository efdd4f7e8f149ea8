// The page around the game: the canvas, the pictures, the font, Web Audio, the saved progress in
// IndexedDB, input and the page's services. The game's C++ calls in through zarvella_library.js;
// the page's animation frames call the game's frame loop.
'use strict';

var Module = (function () {
  const params = new URLSearchParams(location.search);
  // For the tests and the benchmark: the game's clock runs this many times faster.
  const speed = Math.max(1, Number(params.get('speed')) || 1);
  const recording = params.has('test');
  // The debug log reaches the console only with ?debug, as the desktop's needs --debug: its lines
  // tell the question order, which would give the answers away. The benchmark's ?quiet keeps it
  // in the page even then, away from the attached inspector.
  const debug = params.has('debug') && !params.has('quiet');
  const canvas = document.getElementById('stage');
  const ctx = canvas.getContext('2d', { alpha: false });
  const PICTURE_BUDGET = 16 << 20;  // decoded bytes kept; a game shows 201 car pictures
  // The canvas is drawn at most at twice the CSS pixels: the pictures are no wider than the
  // stage, so a third pixel per CSS pixel sharpens only the texts, and at a phone's DPR 3 it
  // would cost 12 MB per copy of the canvas (the page, its snapshot and the compositor's).
  const MOST_PIXELS_PER_CSS_PIXEL = 2;
  let dpr = 1, cssW = 1, cssH = 1, stageW = 1, stageH = 1;
  // Where the stage stands on the page, in CSS pixels (the game's fit of the stage).
  let fitted = { scale: 1, offsetX: 0, offsetY: 0 };
  let game = 0, running = true, frameNo = 0, firstFrameAt = 0;
  const queue = [];
  const endedSounds = [];
  const drawn = [];
  const probe = { drawn: [], taps: [], saves: [], lines: [], notReady: {}, sounds: [], writes: [], visibility: [], decodedAs: {},
                  frames: [] };
  // For the page bench: the start's steps as marks on the page's timeline.
  function traced(what) { if (recording) performance.mark('zarvella: ' + what); }
  traced('page script runs');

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

  // ---- pictures: fetched when first drawn, decoded off the main thread, kept within a budget ----
  // Decoded pictures are bitmaps the page closes itself, so that what a screen left or a played
  // level no longer shows is given back at once rather than whenever the browser's caches choose.
  const pictures = new Map();
  let pictureBytes = 0, arrived = false;

  // Pictures the game asks for ahead (the game screen's, while the title and the preloader show)
  // are fetched a few at a time once the first frame is drawn, so that they never slow the start,
  // and kept: a mark must show with its first picture, not after its moment has passed.
  const ahead = [];
  const AHEAD_AT_ONCE = 4;
  let aheadFetching = 0;

  // Pictures drawn alike share one bitmap, under the first one's name (the build lists them).
  const samePictures = new Map(((document.querySelector('meta[name="zarvella-same-pictures"]') || {}).content || '')
    .split(' ').filter(Boolean).map((pair) => pair.split('=')));

  function decoded(name) {
    return fetch('assets/' + name + '.webp')
      .then((response) => (response.ok ? response.blob() : Promise.reject(new Error(response.status))))
      .then((blob) => createImageBitmap(blob));
  }

  // A picture is an ImageBitmap, or for the first frame's an image element the HTML decoded.
  function release(bitmap) {
    if (bitmap.close) bitmap.close();
  }

  // started: a decode already under way (the first frame's, begun by the HTML itself).
  function picture(drawnName, started) {
    const name = samePictures.get(drawnName) || drawnName;
    let entry = pictures.get(name);
    if (entry) return entry;
    // kept: held for the whole run; untilDrawn: held until its first frame on the stage.
    entry = { bitmap: null, ready: false, bytes: 0, lastFrame: frameNo, kept: false, untilDrawn: false,
              fetched: null };
    pictures.set(name, entry);
    entry.fetched = (started || decoded(name))
      .then((bitmap) => {
        if (pictures.get(name) !== entry) return release(bitmap);
        entry.bitmap = bitmap;
        entry.ready = true;
        entry.bytes = bitmap.width * bitmap.height * 4;
        pictureBytes += entry.bytes;
        arrived = true;
        if (!firstFrameAt) traced('decoded ' + name);
      })
      .catch(() => {
        entry.failed = true;
        page.log('picture ' + name + ' is missing from the site');
      });
    return entry;
  }

  // The first frame's pictures, which the HTML asks for and starts decoding itself before this
  // script has arrived: held until the stage has drawn them.
  const firstPictures = Promise.all(Object.entries(window.zarvellaFirstPictures || {}).map(([name, started]) => {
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
      const { name, keep } = ahead.shift();
      const entry = picture(name);
      if (keep) entry.kept = true;
      else entry.untilDrawn = true;
      if (entry.ready) continue;
      aheadFetching += 1;
      entry.fetched.finally(() => { aheadFetching -= 1; fetchAhead(); });
    }
  }

  function forget(all) {
    for (const [name, entry] of pictures) {
      if (entry.kept || entry.untilDrawn) continue;
      if (!all && (pictureBytes <= PICTURE_BUDGET || entry.lastFrame >= frameNo)) continue;
      pictureBytes -= entry.bytes;
      if (entry.bitmap) release(entry.bitmap);
      pictures.delete(name);
    }
  }

  // ---- texts: DejaVu as a web font, wrapped within the field or fitted on one line ----
  const wrapped = new Map();
  // The game fits a text by measuring it at several sizes, every frame it draws it.
  const measured = new Map();
  function widthOf(text, size, bold) {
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
  function linesOf(text, size, bold, width) {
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

  function toCss(x, y, w, h) {
    const f = fitted;
    return { x: f.offsetX + x * f.scale, y: f.offsetY + y * f.scale, w: w * f.scale, h: h * f.scale };
  }
  function stageArea() { return toCss(0, 0, stageW, stageH); }
  // Stage units to the canvas's pixels.
  function stageTransform() {
    const f = fitted;
    ctx.setTransform(dpr * f.scale, 0, 0, dpr * f.scale, dpr * f.offsetX, dpr * f.offsetY);
  }

  function cardText(text, box, size, colour) {
    ctx.fillStyle = colour;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    const lines = linesOf(text, size, true, box.w - 16);
    ctx.font = fontOf(size, true);
    const lh = size * 1.25;
    let y = box.y + box.h / 2 - (lines.length - 1) * lh / 2;
    for (const line of lines) { ctx.fillText(line, box.x + box.w / 2, y); y += lh; }
  }

  // ---- sound through Web Audio, unlocked at the first tap ----
  // The site serves each sound as Opus and as MP3: Opus where the browser says it plays it, and
  // MP3, which every browser plays, where it does not or where its decoder refuses the file.
  function soundFormats() {
    const audio = document.createElement('audio');
    const opus = audio.canPlayType && audio.canPlayType('audio/ogg; codecs=opus') !== '';
    return opus ? ['opus', 'mp3'] : ['mp3'];
  }
  function decodeSound(context, name, formats) {
    return fetch('assets/' + name + '.' + formats[0])
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
      .then((bytes) => context.decodeAudioData(bytes))
      .then((buffer) => {
        if (recording) probe.decodedAs[name] = formats[0];
        return buffer;
      })
      .catch((e) => (formats.length > 1 ? decodeSound(context, name, formats.slice(1)) : Promise.reject(e)));
  }

  // The long sounds (the music, the wind) are played as they stream, by a media element each:
  // decoded whole, they would hold seconds of samples in memory (the music alone 7 MB).
  const streamedSounds = new Set(((document.querySelector('meta[name="zarvella-streamed-sounds"]') || {}).content || '')
    .split(' ').filter(Boolean));
  function playStreamed(entry, name, format, ended) {
    const media = new Audio('assets/' + name + '.' + format);
    media.preload = 'auto';
    media.currentTime = entry.startMs / 1000;
    media.onended = ended;
    entry.media = media;
    if (recording) probe.decodedAs[name] = 'streamed ' + format;
    // Before the player's first tap the browser refuses to start it; the tap starts it (unlock).
    media.play().catch(() => { entry.refused = true; });
  }
  function stopStreamed(entry) {
    entry.media.onended = null;
    entry.media.pause();
    entry.media.removeAttribute('src');
    entry.media.load();
  }

  const sound = {
    formats: soundFormats(),
    context: null,
    buffers: new Map(),
    playing: new Map(),
    ctx() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        this.context = Context ? new Context() : null;
      }
      return this.context;
    },
    unlock() {
      const context = this.ctx();
      if (context && context.state === 'suspended') context.resume();
      for (const entry of this.playing.values()) {
        if (entry.refused) { entry.refused = false; entry.media.play().catch(() => {}); }
      }
    },
    load(name) {
      let buffer = this.buffers.get(name);
      if (!buffer) {
        const context = this.ctx();
        buffer = decodeSound(context, name, this.formats)
          .catch(() => { page.log('sound ' + name + ' cannot be played here'); return null; });
        this.buffers.set(name, buffer);
      }
      return buffer;
    },
    play(id, name, startMs) {
      if (recording) probe.sounds.push({ name, at: frameClock });
      const entry = { startMs, source: null, startedAt: 0, media: null };
      this.playing.set(id, entry);
      if (streamedSounds.has(name)) {
        return playStreamed(entry, name, this.formats[0], () => {
          if (this.playing.get(id) !== entry) return;
          this.playing.delete(id);
          endedSounds.push(id);
        });
      }
      if (!this.ctx()) return;
      this.load(name).then((buffer) => {
        if (this.playing.get(id) !== entry) return;
        if (!buffer) { this.playing.delete(id); endedSounds.push(id); return; }
        const source = this.context.createBufferSource();
        source.buffer = buffer;
        source.connect(this.context.destination);
        source.onended = () => {
          if (this.playing.get(id) !== entry) return;
          this.playing.delete(id);
          endedSounds.push(id);
        };
        entry.source = source;
        entry.startedAt = this.context.currentTime;
        source.start(0, Math.min(startMs / 1000, buffer.duration));
      });
    },
    stop(id) {
      const entry = this.playing.get(id);
      this.playing.delete(id);
      if (entry && entry.source) { entry.source.onended = null; entry.source.stop(); }
      if (entry && entry.media) stopStreamed(entry);
    },
    position(id) {
      const entry = this.playing.get(id);
      if (!entry) return 0;
      if (entry.media) return entry.media.currentTime * 1000;
      if (!entry.source) return entry.startMs;
      return entry.startMs + (this.context.currentTime - entry.startedAt) * 1000;
    },
    stopAll() { for (const id of [...this.playing.keys()]) this.stop(id); },
  };

  // ---- the saved progress in IndexedDB: read whole before the game starts ----
  // The generation a kept frame claims (bytes 4 to 11, little-endian); the game checks the rest.
  function generationOf(bytes) {
    if (!bytes || bytes.length < 12) return 0;
    let value = 0;
    for (let i = 11; i >= 4; --i) value = value * 256 + bytes[i];
    return value;
  }

  const store = {
    db: null,
    refused: false,
    failed: false,
    raw: new Map(),     // as kept, for setting aside untouched
    values: new Map(),  // as bytes
    preload() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open('zarvella', 1);
        } catch (e) {
          this.refused = true;
          return resolve();
        }
        request.onupgradeneeded = () => request.result.createObjectStore('stores');
        request.onerror = () => { this.refused = true; resolve(); };
        request.onsuccess = () => {
          this.db = request.result;
          const tx = this.db.transaction('stores', 'readonly');
          const os = tx.objectStore('stores');
          const keys = os.getAllKeys();
          const all = os.getAll();
          tx.oncomplete = () => {
            keys.result.forEach((key, i) => this.keep(String(key), all.result[i]));
            if (recording) probe.opened = generationOf(this.values.get('zarvella'));
            resolve();
          };
          tx.onerror = () => { this.refused = true; resolve(); };
        };
      });
    },
    keep(key, value) {
      this.raw.set(key, value);
      let bytes;
      if (value instanceof Uint8Array) bytes = value;
      else if (value instanceof ArrayBuffer) bytes = new Uint8Array(value);
      else bytes = new TextEncoder().encode(typeof value === 'string' ? value : JSON.stringify(value) || '');
      this.values.set(key, bytes);
    },
    lengthOf(name) {
      if (this.refused) return -2;
      const value = this.values.get(name);
      return value ? value.length : -1;
    },
    valueOf(name) { return this.values.get(name); },
    // While the page shows, a write completes once the browser has it (a killed browser keeps it,
    // and it completes in a fraction of a millisecond); once the page is hidden, where a phone may
    // end it or lose power, it completes only when it is on the disk.
    transaction() {
      const durability = document.hidden ? 'strict' : 'relaxed';
      return this.db.transaction('stores', 'readwrite', { durability });
    },
    fail(name, why) {
      if (this.failed) return;
      this.failed = true;
      page.log('progress store ' + name + ' cannot save in this browser\'s storage (' + why +
               '); playing on with the progress in memory');
    },
    write(name, bytes, generation) {
      this.keep(name, bytes);
      if (!this.db) return;
      let tx;
      const started = performance.now();
      try {
        tx = this.transaction();
        tx.objectStore('stores').put(bytes, name);
      } catch (e) {
        return this.fail(name, e.name);
      }
      const durability = tx.durability || (document.hidden ? 'strict' : 'relaxed');
      if (durability !== 'strict') this.unsynced.add(name);
      tx.oncomplete = () => {
        if (recording) probe.saves.push(performance.now() - started);
        if (recording) probe.writes.push({ name, generation, durability, hidden: document.hidden });
        if (debug) console.log('zarvella saved ' + name + ' generation ' + generation);
      };
      tx.onabort = () => this.fail(name, tx.error ? tx.error.name : 'aborted');
    },
    // Once the page is hidden or the game has quit: every value written since the last write that
    // reached the disk is written again, to the disk.
    unsynced: new Set(),
    sync() {
      if (!this.db || !this.unsynced.size) return;
      const names = [...this.unsynced];
      this.unsynced.clear();
      try {
        const tx = this.db.transaction('stores', 'readwrite', { durability: 'strict' });
        for (const name of names) tx.objectStore('stores').put(this.values.get(name), name);
        tx.oncomplete = () => {
          if (recording) probe.writes.push({ name: names.join(), durability: 'strict', hidden: document.hidden, sync: true });
        };
        tx.onabort = () => this.fail(names.join(), tx.error ? tx.error.name : 'aborted');
      } catch (e) {
        this.fail(names.join(), e.name);
      }
    },
    setAside(name) {
      if (!this.db) return '';
      let n = 1;
      while (this.raw.has(name + '.damaged-' + n)) ++n;
      const key = name + '.damaged-' + n;
      const value = this.raw.get(name);
      try {
        const tx = this.transaction();
        tx.objectStore('stores').put(value, key);
        tx.objectStore('stores').delete(name);
      } catch (e) {
        return '';
      }
      this.raw.set(key, value);
      this.raw.delete(name);
      this.values.delete(name);
      return key;
    },
  };

  // ---- what the game calls ----
  let wakeLock = null, wantAwake = false;
  const page = {
    sound,
    store,
    log(line) {
      if (recording) probe.lines.push(line);
      if (debug) console.log('zarvella: ' + line);
    },
    cssWidth() { return cssW; },
    cssHeight() { return cssH; },
    measureText(text, size, bold) { return widthOf(text, size, bold); },
    // The stage is drawn clipped to its area, so that nothing laid out past its edges shows in the
    // bands beside it; the bands carry its backdrop on (beginBand to endBand).
    beginFrame(w, h, scale, offsetX, offsetY) {
      stageW = w; stageH = h;
      fitted = { scale, offsetX, offsetY };
      ++frameNo;
      frameWhole = true;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#080e20';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.save();
      const area = stageArea();
      ctx.beginPath();
      ctx.rect(area.x * dpr, area.y * dpr, area.w * dpr, area.h * dpr);
      ctx.clip();
      stageTransform();
      if (recording) {
        drawn.length = 0;
        probe.stage = Object.assign({ scale, stageWidth: w, stageHeight: h, bands: [] }, stageArea());
      }
    },
    beginBand(x, y, w, h) {
      ctx.restore();
      ctx.save();
      ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
      ctx.globalAlpha = 1;
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      ctx.fillStyle = '#080e20';
      ctx.fillRect(x, y, w, h);
      if (recording) probe.stage.bands.push({ x, y, w, h, tiles: [] });
    },
    drawBandTile(art, number, x, y, w, h, flipX, flipY, alpha) {
      const entry = picture(art + '-' + String(number).padStart(3, '0'));
      entry.lastFrame = frameNo;
      drawnReady(entry);
      if (recording) probe.stage.bands[probe.stage.bands.length - 1].tiles.push({ art, ready: entry.ready });
      if (!entry.ready) return;
      ctx.save();
      ctx.translate(flipX ? x + w : x, flipY ? y + h : y);
      ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
      ctx.globalAlpha = alpha;
      ctx.drawImage(entry.bitmap, 0, 0, w, h);
      ctx.restore();
    },
    endBand(shade) {
      ctx.globalAlpha = shade;
      ctx.fillStyle = '#000000';
      ctx.fillRect(0, 0, cssW, cssH);
      ctx.restore();
      ctx.save();
      stageTransform();
    },
    drawPicture(art, number, x, y, w, h, alpha) {
      const name = art + '-' + String(number).padStart(3, '0');
      const entry = picture(name);
      entry.lastFrame = frameNo;
      drawnReady(entry);
      if (entry.ready) entry.untilDrawn = false;
      // For the tests: how often each art was drawn before its picture had arrived.
      if (recording && !entry.ready) probe.notReady[art] = (probe.notReady[art] || 0) + 1;
      if (recording) drawn.push(Object.assign({ art, picture: number, ready: entry.ready, alpha }, toCss(x, y, w, h)));
      if (!entry.ready) return;  // it arrives over the next frames
      if (w <= 0 || h <= 0) { w = entry.bitmap.width; h = entry.bitmap.height; }
      ctx.globalAlpha = alpha;
      ctx.drawImage(entry.bitmap, x, y, w, h);
    },
    drawText(text, x, y, w, h, alpha, size, bold, colour, align, oneLine) {
      const lines = oneLine ? [text] : linesOf(text, size, bold, w);
      if (recording) {
        // What the player sees of it: its lines, the widest of them and its size, in CSS pixels.
        const widest = Math.max(...lines.map((l) => widthOf(l, size, bold)));
        drawn.push(Object.assign({ text, alpha, fit: oneLine, lines: lines.length, lineWidth: widest * fitted.scale,
                                   fontSize: size * fitted.scale }, toCss(x, y, w, h)));
      }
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
      if (recording) drawn.push({ overlay: 'banner', x, y, w, h, label });
      stageTransform();
    },
    // A card over the stage's area (CSS pixels), with a close button where one is given.
    drawCard(shade, text, cx, cy, cw, ch, area) {
      ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = shade === 0 ? 'rgba(20,24,40,0.96)' : 'rgba(10,16,36,0.92)';
      ctx.fillRect(area.x, area.y, area.w, area.h);
      const card = shade === 0 ? { x: area.x + area.w / 10, y: area.y + area.h / 5, w: area.w * 0.8, h: area.h * 0.6 }
                               : { x: area.x + area.w / 12, y: area.y + area.h / 8, w: area.w * 10 / 12, h: area.h * 0.75 };
      ctx.fillStyle = shade === 0 ? '#faecc8' : '#1a2854';
      ctx.fillRect(card.x, card.y, card.w, card.h);
      ctx.strokeStyle = shade === 0 ? '#e68214' : '#ffc846';
      ctx.lineWidth = 3;
      ctx.strokeRect(card.x, card.y, card.w, card.h);
      cardText(text, card, Math.max(14, area.w / 22), shade === 0 ? '#46280a' : '#ffffff');
      if (cw > 0) {
        ctx.fillStyle = '#c83228';
        ctx.fillRect(cx, cy, cw, ch);
        cardText('CLOSE ✕', { x: cx, y: cy, w: cw, h: ch }, 18, '#ffffff');
      }
      if (recording) drawn.push({ overlay: shade === 0 ? 'interstitial' : 'leaderboards', text, close: { x: cx, y: cy, w: cw, h: ch }, card });
      stageTransform();
    },
    endFrame() {
      ctx.restore();
      ctx.globalAlpha = 1;
      if (recording) probe.drawn = drawn.slice();
      if (!firstFrameAt && frameWhole) {
        firstFrameAt = performance.now();
        performance.mark('zarvella-first-frame');
        setTimeout(registerWorker, 0);
        setTimeout(fetchAhead, 0);
      }
      if (pictureBytes > PICTURE_BUDGET) forget(false);
    },
    picturesArrived() { const was = arrived; arrived = false; return was; },
    forgetPictures() { forget(true); },
    picturesAhead(art, first, last, keep) {
      for (let n = first; n <= last; ++n) ahead.push({ name: art + '-' + String(n).padStart(3, '0'), keep });
      fetchAhead();
    },
    openAddress(address) { window.open(address, '_blank', 'noopener,noreferrer'); },
    setKeepAwake(on) { wantAwake = on; keepAwake(); },
    quit() {
      if (recording) probe.quitAt = frameClock;
      running = false;
      sound.stopAll();
      if (wakeLock) wakeLock.release().catch(() => {});
      canvas.style.display = 'none';
      const again = document.getElementById('again');
      again.style.display = 'flex';
      again.addEventListener('pointerdown', playAgain, { once: true });
    },
  };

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

  // ---- input: queued as it comes, delivered at the start of the next frame ----
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    // For the tests: a dry tap asks what this very touch would reach, and runs nothing.
    if (recording && probe.dryTaps) {
      probe.reaches.push({ x: event.clientX, y: event.clientY,
                           paths: cString(Module._zw_tapReaches(game, event.clientX, event.clientY)).split('\n').filter(Boolean) });
      return;
    }
    sound.unlock();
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
  window.addEventListener('keydown', (event) => {
    const code = pageKey(event);
    // A key the game plays with neither scrolls the page nor moves the browser's focus.
    if (code !== KEY.other) event.preventDefault();
    if (event.repeat || !running) return;
    queue.push({ kind: 'key', code, history: false });
  });
  // The phone's back gesture and button go through the page's history: one entry of our own
  // stands above the page, and a back the game takes puts it back.
  window.addEventListener('popstate', () => queue.push({ kind: 'key', code: 1, history: true }));
  document.addEventListener('visibilitychange', () => {
    queue.push({ kind: 'visibility', visible: !document.hidden });
    keepAwake();
    deliverNow();
    if (recording) probe.visibility.push({ hidden: document.hidden, at: frameClock });
    schedule();
  });
  window.addEventListener('pagehide', () => { if (game) Module._zw_flush(game); });

  // The time of the frame or event under way, on the game's clock: the clock is moved to it
  // before its input is delivered.
  let frameClock = 0;
  function clockAt(now) {
    frameClock = now * speed;
    Module._zw_clock(game, frameClock);
  }
  // The page hidden reaches the game when it happens: a hidden page's next frame may be seconds
  // away, and what was saved must reach the disk before the phone ends the page.
  function deliverNow() {
    if (!game || !running) return;
    clockAt(performance.now());
    deliver();
  }

  function deliver() {
    while (queue.length && running) {
      const event = queue.shift();
      if (event.kind === 'tap') {
        const before = performance.now();
        Module._zw_pointer(game, 1, event.x, event.y);
        if (recording) {
          tapsThisFrame.push({ ms: performance.now() - before, x: event.x, y: event.y, at: frameClock });
          probe.taps.push(tapsThisFrame[tapsThisFrame.length - 1]);
        }
      } else if (event.kind === 'move') {
        Module._zw_pointer(game, 0, event.x, event.y);
      } else if (event.kind === 'key') {
        const taken = Module._zw_key(game, event.code) !== 0;
        if (event.history) taken ? history.pushState({ zarvella: true }, '') : history.back();
      } else if (event.kind === 'visibility') {
        Module._zw_visibility(game, event.visible ? 1 : 0);
      }
    }
    while (endedSounds.length && running) Module._zw_soundEnded(game, endedSounds.shift());
  }

  // ---- the frame loop: animation frames while shown, a slow timer while hidden ----
  let token = 0;
  function schedule() {
    const mine = ++token;
    if (document.hidden) setTimeout(() => mine === token && frame(performance.now()), 250);
    else requestAnimationFrame((now) => mine === token && frame(now));
  }
  const tapsThisFrame = [];
  let storedValuesRead = false;
  function frame(now) {
    if (!running) return;
    const before = performance.now();
    const drawnBefore = frameNo;
    tapsThisFrame.length = 0;
    clockAt(now);
    deliver();
    if (running && !Module._zw_frame(game, frameClock)) running = false;
    if (recording && (!firstFrameAt || firstFrameAt >= before)) {
      probe.frames.push({ start: before, end: performance.now(), drawn: frameNo > drawnBefore, whole: firstFrameAt >= before });
    }
    if (recording) {
      const ms = performance.now() - before;
      // The whole frame that delivered a tap: input, the frame loop, the write to storage, drawing.
      for (const tap of tapsThisFrame) tap.frameMs = ms;
    }
    if (running && storedValuesRead) schedule();
    else if (running) saved.then(schedule);
  }

  function registerWorker() {
    if ('serviceWorker' in navigator && !params.has('noworker')) {
      navigator.serviceWorker.register('sw.js').catch((e) => page.log('no offline copy: ' + e.message));
    }
  }

  // Playing again starts the newest build: one the service worker holds ready takes over first.
  function playAgain() {
    const worker = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
    const reload = () => location.reload();
    if (!worker || !worker.controller) return reload();
    worker.getRegistration().then((registration) => {
      if (!registration || !registration.waiting) return reload();
      worker.addEventListener('controllerchange', reload, { once: true });
      registration.waiting.postMessage('take over');
    }).catch(reload);
  }

  const fonts = Promise.all([
    new FontFace('ZarvellaSans', 'url(fonts/dejavu-sans.woff2)').load(),
    new FontFace('ZarvellaSans', 'url(fonts/dejavu-sans-bold.woff2)', { weight: 'bold' }).load(),
  ]).then((faces) => { faces.forEach((face) => document.fonts.add(face)); traced('fonts ready'); })
    .catch(() => page.log('the font cannot be loaded; texts use the browser\'s own'));
  const saved = store.preload().then(() => {
    storedValuesRead = true;
    traced('stored values read');
  });
  // The code, whose streaming compile the HTML started; compiled from its bytes where a browser
  // cannot compile as it streams.
  const compiled = (window.zarvellaCode || Promise.reject(new Error('no streaming')))
    .catch(() => fetch('zarvella.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
    .then((module) => { traced('code compiled'); return module; });

  function cString(pointer) {
    const heap = Module.HEAPU8;
    let end = pointer;
    while (heap[end]) ++end;
    return new TextDecoder().decode(heap.subarray(pointer, end));
  }

  if (recording) {
    probe.reaches = [];
    window.zarvella = {
      probe,
      // Every control that shows, its centre in CSS pixels, covered or not, reached or not.
      sweep: () => JSON.parse(cString(Module._zw_sweep(game))),
      // The game's level, total score and pending question.
      state: () => (game ? JSON.parse(cString(Module._zw_state(game))) : null),
      firstFrame: () => firstFrameAt,
      pictureCount: () => pictures.size,
      pictureList: () => [...pictures].map(([n, e]) => [n, e.bytes, e.kept ? 'kept' : e.untilDrawn ? 'until' : '', frameNo - e.lastFrame]),
    };
  }

  return {
    page,
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => page.log('the game\'s code cannot start in this browser: ' + e.message));
      return {};
    },
    onRuntimeInitialized() {
      traced('code compiled and started');
      // The first frame needs no saved progress (the title reads it); the frames after it wait.
      fonts.then(() => {
        const seed = crypto.getRandomValues(new Uint32Array(2));
        game = Module._zw_create(seed[0] * 4294967296 + seed[1], performance.now() * speed);
        traced('game created');
        if (!game) return;
        history.pushState({ zarvella: true }, '');
        // The first frame waits for its own pictures, so that it is drawn whole at once rather
        // than over later frames that would each ask for more. The canvas's pixels are made while
        // it waits for its animation frame, not in it (5 ms on a phone-sized canvas).
        firstPictures.then(() => {
          schedule();
          ctx.fillStyle = '#080e20';
          ctx.fillRect(0, 0, canvas.width, canvas.height);
        });
      });
    },
  };
})();
