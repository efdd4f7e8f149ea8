// The game's sounds through Web Audio, unlocked at the player's first tap; the long ones played
// as they stream by a media element each.
import { log } from './log.js';

// The site serves each sound as Opus and as MP3: Opus where the browser says it plays it, and
// MP3, which every browser plays, where it does not or where its decoder refuses the file.
function soundFormats() {
  const audio = document.createElement('audio');
  const opus = audio.canPlayType && audio.canPlayType('audio/ogg; codecs=opus') !== '';
  return opus ? ['opus', 'mp3'] : ['mp3'];
}

// How each sound played was had: the format decoded, or 'streamed' and its format.
const decodedAs = {};

function decodeSound(context, name, formats) {
  return fetch('assets/' + name + '.' + formats[0])
    .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
    .then((bytes) => context.decodeAudioData(bytes))
    .then((buffer) => {
      decodedAs[name] = formats[0];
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
  decodedAs[name] = 'streamed ' + format;
  // Before the player's first tap the browser refuses to start it; the tap starts it (unlock).
  media.play().catch(() => { entry.refused = true; });
}
function stopStreamed(entry) {
  entry.media.onended = null;
  entry.media.pause();
  entry.media.removeAttribute('src');
  entry.media.load();
}

// The ids of the sounds that have played to their end, for the game at its next turn.
export const endedSounds = [];
const ended = endedSounds;

export const sound = {
  formats: soundFormats(),
  decodedAs,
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
        .catch(() => { log.line('sound ' + name + ' cannot be played here'); return null; });
      this.buffers.set(name, buffer);
    }
    return buffer;
  },
  play(id, name, startMs) {
    const entry = { startMs, source: null, startedAt: 0, media: null };
    this.playing.set(id, entry);
    if (streamedSounds.has(name)) {
      return playStreamed(entry, name, this.formats[0], () => {
        if (this.playing.get(id) !== entry) return;
        this.playing.delete(id);
        ended.push(id);
      });
    }
    if (!this.ctx()) return;
    this.load(name).then((buffer) => {
      if (this.playing.get(id) !== entry) return;
      if (!buffer) { this.playing.delete(id); ended.push(id); return; }
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.onended = () => {
        if (this.playing.get(id) !== entry) return;
        this.playing.delete(id);
        ended.push(id);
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
