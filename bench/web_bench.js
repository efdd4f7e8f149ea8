// Whole-page figures of the browser build in headless Chromium as a phone (390x844, DPR 3,
// touch, mobile), served by the site's own server, each beside a bare canvas page of the same
// browser (build-web/bare: one picture and one line in the game's font, drawn by its own
// WebAssembly) measured in the same run, interleaved: a trace of the game's start; the time from
// navigation to the first whole frame and the bytes fetched before it (first visits, no offline
// copy), with the CPU as it is and slowed four times; the renderer's peak memory over a played
// level; the code's size; the correct-answer tap with its saves as the page measures it.
//   node bench/web_bench.js build-web/site build-web/bare [TAPS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');

const site = path.resolve(process.argv[2] || path.join(h.ROOT, 'build-web/site'));
const bareSite = path.resolve(process.argv[3] || path.join(h.ROOT, 'build-web/bare'));
const taps = Number(process.argv[4] || 200);
const RUNS = 11;
const questions = h.bank();

const median = (v) => quantile(v, 0.5);
function quantile(values, q) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

// The two pages: the game on a first visit, and the bare page. The game's first frame is timed as
// a player's page draws it, without the tests' probe (which the game waits for where the page is
// opened with ?test): by the mark the page sets at its first whole frame. The trace uses the probe.
const GAME = { query: '?noworker', probe: 'zarvella' };
const TRACED = '?test&noworker';
const BARE = { query: '', probe: 'bare' };
const firstFrameOf = (probe) => (probe === 'zarvella' ? (performance.getEntriesByName('zarvella-first-frame')[0] || {}).startTime
                                                     : window[probe] && window[probe].firstFrame());

async function firstFrame(browser, url, cpuSlowdown, kind = GAME) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  if (cpuSlowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  await page.goto(url + kind.query);
  await page.waitForFunction(firstFrameOf, kind.probe);
  const figures = await page.evaluate((probe) => {
    const first = probe === 'zarvella' ? performance.getEntriesByName('zarvella-first-frame')[0].startTime
                                       : window[probe].firstFrame();
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    for (const entry of performance.getEntriesByType('resource')) {
      if (entry.responseEnd <= first) bytes += entry.transferSize;
    }
    return { first, bytes };
  }, kind.probe);
  await context.close();
  return figures;
}

// The game's start step by step, on the page's timeline (ms from navigation): the navigation and
// every response, the page's own marks (code compiled, fonts, stored values, the game created,
// each picture decoded), and each animation frame until the first whole one.
async function trace(browser, url) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  await page.goto(url + TRACED);
  await page.waitForFunction(firstFrameOf, GAME.probe);
  const rows = await page.evaluate(() => {
    const first = window.zarvella.firstFrame();
    const nav = performance.getEntriesByType('navigation')[0];
    const out = [{ what: 'navigation: the HTML', start: nav.startTime, end: nav.responseEnd, bytes: nav.transferSize }];
    for (const entry of performance.getEntriesByType('resource')) {
      if (entry.startTime > first) continue;
      out.push({ what: 'fetch ' + new URL(entry.name).pathname.slice(1) + ' (' + entry.initiatorType + ')',
                 start: entry.startTime, end: entry.responseEnd, bytes: entry.transferSize });
    }
    out.push({ what: 'the HTML parsed (DOMContentLoaded)', start: nav.domContentLoadedEventStart, end: nav.domContentLoadedEventEnd });
    for (const mark of performance.getEntriesByType('mark')) {
      if (mark.name.startsWith('zarvella: ')) out.push({ what: mark.name.slice(10), start: mark.startTime });
    }
    window.zarvella.probe.frames.forEach((f, i) => out.push({
      what: 'animation frame ' + (i + 1) + (f.whole ? ': the first whole frame' : f.drawn ? ': drawn, pictures missing' : ': nothing drawn'),
      start: f.start, end: f.end }));
    return out.sort((a, b) => a.start - b.start);
  });
  await context.close();
  return rows;
}

// The page's memory: the private memory (resident, not shared with other processes) of the
// largest renderer, read from the system; in a browser of its own, that is the page's.
async function rendererIds(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
}
async function rendererPrivate(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const ids = await rendererIds(cdp);
  await cdp.detach();
  let largest = 0;
  for (const id of ids) {
    try {
      const rollup = fs.readFileSync('/proc/' + id + '/smaps_rollup', 'utf8');
      const kbOf = (field) => Number(rollup.match(new RegExp(field + ':\\s+(\\d+) kB'))[1]);
      largest = Math.max(largest, (kbOf('Private_Dirty') + kbOf('Private_Clean')) * 1024);
    } catch (e) { /* it ended */ }
  }
  return largest;
}

function sampler(browser) {
  const state = { peak: 0, stop: false };
  (async () => {
    while (!state.stop) {
      state.peak = Math.max(state.peak, await rendererPrivate(browser));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  return state;
}

const nextStep = (shown) => h.nextStep(shown, questions);

// Plays a fresh game at twenty times the game's clock, tapping the right name TAPS times.
async function tapping(browser, url, taps) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  const memory = sampler(browser);
  await page.goto(url + '?test&speed=20&noworker&quiet');
  const tapTimes = [];
  const frameTimes = [];
  let jsHeap = 0;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  let progressAt = Date.now();
  let lastCount = 0;
  while (tapTimes.length < taps) {
    if (tapTimes.length !== lastCount) {
      lastCount = tapTimes.length;
      progressAt = Date.now();
      if (lastCount % 50 === 0) process.stderr.write(`  ${lastCount} right answers\n`);
    } else if (Date.now() - progressAt > 60000) {
      await page.screenshot({ path: 'build-web/bench-stalled.png' });
      throw new Error('no right answer for a minute after ' + lastCount + ' (build-web/bench-stalled.png)');
    }
    const { right, other } = nextStep(await h.drawn(page));
    if (right) {
      const before = await page.evaluate(() => window.zarvella.probe.taps.length);
      await page.touchscreen.tap(right.x + right.w / 2, right.y + right.h / 2);
      await page.waitForFunction((n) => window.zarvella.probe.taps.length > n && window.zarvella.probe.taps[n].frameMs !== undefined, before);
      const tap = await page.evaluate((n) => window.zarvella.probe.taps[n], before);
      tapTimes.push(tap.ms);
      frameTimes.push(tap.frameMs);
      const metrics = (await cdp.send('Performance.getMetrics')).metrics;
      jsHeap = Math.max(jsHeap, metrics.find((m) => m.name === 'JSHeapUsedSize').value);
      await page.waitForTimeout(20);
    } else if (other) {
      await page.touchscreen.tap(other.x + other.w / 2, other.y + other.h / 2);
      await page.waitForTimeout(30);
    } else {
      await page.waitForTimeout(20);
    }
  }
  const writes = await page.evaluate(() => window.zarvella.probe.saves);
  const wasmBytes = await page.evaluate(() => (typeof HEAPU8 !== 'undefined' ? HEAPU8.length : 0));
  const peakAll = memory.peak;
  memory.stop = true;
  await context.close();
  return { tapTimes, frameTimes, peakAll, jsHeap, wasmBytes, writes };
}

// The page's memory at a player's pace: the game's first level played at the game's own clock
// (the intro question and level 1, to the second result's stars), the probe read four times a
// second and nothing polling the page in between; the bare page for as long, read as often, so
// that the bench's own work in the two pages is alike. In a browser of its own each, so that the
// page's renderer is the only one; the allocators' figures of Chromium's memory dump at the end.
const READ_EVERY_MS = 250;
// A phone page whose renderer's peak memory is sampled while show(page, started) runs, and
// whose allocators are read at its end.
async function sampledPage(browser, show) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  const memory = sampler(browser);
  const started = Date.now();
  await show(page, started);
  memory.stop = true;
  const allocators = await rendererAllocators(browser);
  await context.close();
  return { peak: memory.peak, ms: Date.now() - started, allocators };
}
const playedLevel = (browser, url) => sampledPage(browser, async (page, started) => {
  await page.goto(url + '?test&noworker&quiet');
  let rights = 0;
  for (;;) {
    await page.waitForTimeout(READ_EVERY_MS);
    const shown = await h.drawn(page);
    if (rights >= 2 && shown.find(h.art('next_button'))) break;
    if (Date.now() - started > 60000) throw new Error('the first level was not played within a minute');
    const { right, other } = nextStep(shown);
    const target = right || other;
    if (target) await page.touchscreen.tap(target.x + target.w / 2, target.y + target.h / 2);
    if (right) rights += 1;
  }
  await page.waitForTimeout(1500);  // the stars run up to the level's score
});
const bareShown = (browser, url, ms) => sampledPage(browser, async (page, started) => {
  await page.goto(url);
  while (Date.now() - started < ms) {
    await page.waitForTimeout(READ_EVERY_MS);
    await page.evaluate(() => (window.bare ? window.bare.firstFrame() : 0));
  }
});

// Chromium's own account of the page's renderer (its memory dump): MB by allocator.
const ALLOCATORS = ['malloc', 'partition_alloc', 'blink_gc', 'v8', 'canvas', 'cc', 'discardable'];
async function rendererAllocators(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['disabled-by-default-memory-infra'],
                                                   memoryDumpConfig: { triggers: [] } } });
  await cdp.send('Tracing.requestMemoryDump', { deterministic: false, levelOfDetail: 'detailed' });
  await cdp.send('Tracing.end');
  await complete;
  const renderers = new Set(await rendererIds(cdp));
  await cdp.detach();
  let largest = {};
  for (const e of events) {
    if (e.ph !== 'v' || !renderers.has(e.pid)) continue;
    const dumps = e.args.dumps.allocators || {};
    const sizes = {};
    for (const name of ALLOCATORS) {
      const size = dumps[name] && dumps[name].attrs && dumps[name].attrs.size;
      sizes[name] = size ? parseInt(size.value, 16) : 0;
    }
    if ((sizes.malloc || 0) > (largest.malloc || 0)) largest = sizes;
  }
  return largest;
}

async function main() {
  const server = await h.serve(site);
  const bare = await h.serve(bareSite);
  const browser = await h.chromium.launch({ executablePath: h.CHROMIUM, args: h.BROWSER_ARGS });
  try {
    // The code a player's page fetches: the game's, emscripten's script and the page's modules
    // (the tests' probe is not among them).
    const modules = fs.readdirSync(site).filter((name) => name.endsWith('.js') && !['zarvella.js', 'sw.js', 'probe.js'].includes(name));
    const code = ['zarvella.wasm', 'zarvella.js', ...modules.sort()].map((name) => {
      const bytes = fs.readFileSync(path.join(site, name));
      return { name, size: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
    const total = code.reduce((s, c) => s + c.size, 0);
    const gzip = code.reduce((s, c) => s + c.gzip, 0);
    console.log('code: ' + code.map((c) => `${c.name} ${kb(c.size)}`).join(', ') +
                `; total ${kb(total)} (${kb(gzip)} gzipped)`);

    // The system's caches of the browser itself warm up.
    await firstFrame(browser, server.url, 1);
    await firstFrame(browser, bare.url, 1, BARE);
    console.log('\nthe game\'s start, traced (ms from navigation; bytes as transferred):');
    console.log('| Step | Start | End | Bytes |\n| --- | ---: | ---: | ---: |');
    for (const row of await trace(browser, server.url)) {
      console.log(`| ${row.what} | ${row.start.toFixed(1)} | ${row.end === undefined ? '' : row.end.toFixed(1)} | ` +
                  `${row.bytes === undefined ? '' : row.bytes} |`);
    }
    const range = (v) => `${median(v).toFixed(0)} ms (${Math.min(...v).toFixed(0)} to ${Math.max(...v).toFixed(0)})`;
    console.log(`\nfirst whole frame, ${RUNS} runs of each page, interleaved:`);
    console.log('| CPU | Bare page | Game | Game / bare, medians | Bytes before it: bare, game |\n| --- | ---: | ---: | ---: | ---: |');
    for (const slowdown of [1, 4]) {
      const runs = { game: [], bare: [] };
      for (let i = 0; i < RUNS; ++i) {
        const order = i % 2 ? ['game', 'bare'] : ['bare', 'game'];
        for (const which of order) {
          runs[which].push(which === 'game' ? await firstFrame(browser, server.url, slowdown)
                                            : await firstFrame(browser, bare.url, slowdown, BARE));
        }
      }
      const times = (which) => runs[which].map((r) => r.first);
      console.log(`| ${slowdown > 1 ? 'slowed ' + slowdown + 'x' : 'as it is'} | ${range(times('bare'))} | ${range(times('game'))} | ` +
                  `${(median(times('game')) / median(times('bare'))).toFixed(2)} | ` +
                  `${kb(median(runs.bare.map((r) => r.bytes)))}, ${kb(median(runs.game.map((r) => r.bytes)))} |`);
    }

    // The bare page and a played level by turns, each in a browser of its own.
    const fresh = async (measure) => {
      const own = await h.chromium.launch({ executablePath: h.CHROMIUM, args: h.BROWSER_ARGS });
      try { return await measure(own); } finally { await own.close(); }
    };
    const MEMORY_RUNS = 5;
    const memory = { bare: [], game: [] };
    for (let i = 0; i < MEMORY_RUNS; ++i) {
      const game = await fresh((own) => playedLevel(own, server.url));
      memory.game.push(game);
      memory.bare.push(await fresh((own) => bareShown(own, bare.url, game.ms)));
    }
    const mb = (b) => (b / 1048576).toFixed(1) + ' MB';
    const mbs = (v) => `${mb(median(v))} (${mb(Math.min(...v))} to ${mb(Math.max(...v))})`;
    const peaks = (which) => memory[which].map((r) => r.peak);
    const differences = memory.game.map((r, i) => r.peak - memory.bare[i].peak);
    console.log(`\npeak private memory of the page's renderer, ${MEMORY_RUNS} runs of each by turns, the first level ` +
                `played at the game's clock (${(median(memory.game.map((r) => r.ms)) / 1000).toFixed(1)} s, the bare page ` +
                `shown as long): the bare page ${mbs(peaks('bare'))}, the game ${mbs(peaks('game'))}; the game above ` +
                `the bare page, median of the runs' differences: ${mb(median(differences))} (${mb(Math.min(...differences))} ` +
                `to ${mb(Math.max(...differences))})`);
    const allocated = (which, name) => median(memory[which].map((r) => r.allocators[name] || 0));
    console.log('at the end of the level, by Chromium\'s memory dump (medians):\n| Allocator | Bare page | Game | Game above |\n| --- | ---: | ---: | ---: |');
    for (const name of ALLOCATORS) {
      console.log(`| ${name} | ${mb(allocated('bare', name))} | ${mb(allocated('game', name))} | ` +
                  `${mb(allocated('game', name) - allocated('bare', name))} |`);
    }
    const played = await fresh((own) => tapping(own, server.url, taps));
    console.log(`correct-answer tap with its saves, over ${played.tapTimes.length} taps: median ` +
                `${median(played.tapTimes).toFixed(2)} ms, p99 ${quantile(played.tapTimes, 0.99).toFixed(2)} ms; ` +
                `the whole frame holding it (input, frame loop, the write to storage, drawing): median ` +
                `${median(played.frameTimes).toFixed(2)} ms, p99 ${quantile(played.frameTimes, 0.99).toFixed(2)} ms`);
    console.log(`a frame's write to IndexedDB, from the transaction's start to its completion (relaxed ` +
                `durability while the page shows), over ${played.writes.length} writes: median ${median(played.writes).toFixed(2)} ms, ` +
                `p99 ${quantile(played.writes, 0.99).toFixed(2)} ms`);
    console.log(`peak private memory of the page's renderer over ${played.tapTimes.length} levels: ${mb(played.peakAll)}; ` +
                `JS heap ${mb(played.jsHeap)}, WebAssembly memory ${mb(played.wasmBytes)}`);
  } finally {
    await browser.close();
    server.stop();
    bare.stop();
  }
}

main();
