// The saved progress in IndexedDB: read whole before the game's frames start, each frame's last
// save written at its end, again with strict durability once the page is hidden.
import { log } from './log.js';

// The generation a kept frame claims (bytes 4 to 11, little-endian); the game checks the rest.
export function generationOf(bytes) {
  if (!bytes || bytes.length < 12) return 0;
  let value = 0;
  for (let i = 11; i >= 4; --i) value = value * 256 + bytes[i];
  return value;
}

export const store = {
  db: null,
  refused: false,
  failed: false,
  // Told of each write the browser has taken (the tests' probe listens).
  onWritten: null,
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
    log.line('progress store ' + name + ' cannot save in this browser\'s storage (' + why +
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
      if (this.onWritten) this.onWritten({ name, generation, durability, hidden: document.hidden, ms: performance.now() - started });
      if (log.debug) console.log('zarvella saved ' + name + ' generation ' + generation);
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
        if (this.onWritten) this.onWritten({ name: names.join(), durability: 'strict', hidden: document.hidden, sync: true });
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
