// Whole-page figures of the browser build in headless Chromium as a phone (390x844, DPR 3,
// touch, mobile), served by the site's own server: time from navigation to the first drawn frame
// and the bytes fetched before it (first visits, no offline copy), the code's size, the
// correct-answer tap with its saves as the page measures it, and the renderer's peak memory over
// a played level.
//   node bench/web_bench.js build-web/site [TAPS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');

const site = path.resolve(process.argv[2] || path.join(h.ROOT, 'build-web/site'));
const taps = Number(process.argv[3] || 200);
const questions = h.bank();

const median = (v) => quantile(v, 0.5);
function quantile(values, q) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

async function firstFrame(browser, url, cpuSlowdown) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  if (cpuSlowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  await page.goto(url + '?test&noworker');
  await page.waitForFunction(() => window.zarvella && window.zarvella.firstFrame() > 0);
  const figures = await page.evaluate(() => {
    const first = window.zarvella.firstFrame();
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    for (const entry of performance.getEntriesByType('resource')) {
      if (entry.responseEnd <= first) bytes += entry.transferSize;
    }
    return { first, bytes };
  });
  await context.close();
  return figures;
}

// The page's memory: the private memory (resident, not shared with other processes) of the
// largest renderer, read from the system; in a browser of its own, that is the page's.
async function rendererPrivate(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  let largest = 0;
  for (const info of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      const rollup = fs.readFileSync('/proc/' + info.id + '/smaps_rollup', 'utf8');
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

// What the browser itself costs: a bare page animating a canvas of the game's size.
async function bareCanvas(browser) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  await page.setContent(`<body style="margin:0"><canvas id=c></canvas><script>
    const c = document.getElementById('c'), r = Math.min(2, devicePixelRatio);
    c.width = innerWidth * r; c.height = innerHeight * r;
    c.style.width = innerWidth + 'px'; c.style.height = innerHeight + 'px';
    const g = c.getContext('2d', { alpha: false });
    (function f(t) { g.fillStyle = 'hsl(' + (t / 10 % 360) + ',50%,50%)'; g.fillRect(0, 0, c.width, c.height); requestAnimationFrame(f); })(0);
  </script></body>`);
  await page.waitForTimeout(2000);
  const bytes = await rendererPrivate(browser);
  await context.close();
  return bytes;
}

// Plays a fresh game at twenty times the game's clock, tapping the right name TAPS times.
async function tapping(browser, url) {
  const context = await browser.newContext(h.PHONE);
  const page = await context.newPage();
  const memory = sampler(browser);
  await page.goto(url + '?test&speed=20&noworker&quiet');
  const tapTimes = [];
  const frameTimes = [];
  let memoryAfterLevel = 0;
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
    const shown = await h.drawn(page);
    const find = (test) => shown.find(test);
    const card = find((e) => e.overlay === 'interstitial');
    const car = find((e) => e.art === 'car' && e.ready);
    const right = car && find(h.text(questions[car.picture - 1].correctName));
    const other = card ? card.close
      : find(h.art('play_button')) || find(h.art('continue_button')) || find(h.art('got_it_button')) ||
        find(h.art('next_button')) || find(h.art('new_game_button'));
    if (!other && right && find(h.art('answer_button')) && !find(h.art('result_panel'))) {
      const before = await page.evaluate(() => window.zarvella.probe.taps.length);
      await page.touchscreen.tap(right.x + right.w / 2, right.y + right.h / 2);
      await page.waitForFunction((n) => window.zarvella.probe.taps.length > n && window.zarvella.probe.taps[n].frameMs !== undefined, before);
      const tap = await page.evaluate((n) => window.zarvella.probe.taps[n], before);
      tapTimes.push(tap.ms);
      frameTimes.push(tap.frameMs);
      if (tapTimes.length === 2) memoryAfterLevel = memory.peak;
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
  return { tapTimes, frameTimes, memoryAfterLevel, peakAll, jsHeap, wasmBytes, writes };
}

async function main() {
  const server = await h.serve(site);
  const browser = await h.chromium.launch({ executablePath: h.CHROMIUM, args: h.BROWSER_ARGS });
  try {
    const code = ['zarvella.wasm', 'zarvella.js', 'page.js'].map((name) => {
      const bytes = fs.readFileSync(path.join(site, name));
      return { name, size: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
    const total = code.reduce((s, c) => s + c.size, 0);
    const gzip = code.reduce((s, c) => s + c.gzip, 0);
    console.log('code: ' + code.map((c) => `${c.name} ${kb(c.size)}`).join(', ') +
                `; total ${kb(total)} (${kb(gzip)} gzipped)`);

    await firstFrame(browser, server.url, 1);  // the system's caches of the browser itself warm up
    for (const slowdown of [1, 4]) {
      const runs = [];
      for (let i = 0; i < 15; ++i) runs.push(await firstFrame(browser, server.url, slowdown));
      const times = runs.map((r) => r.first);
      console.log(`first frame${slowdown > 1 ? ' (CPU slowed ' + slowdown + 'x)' : ''}: median ${median(times).toFixed(0)} ms ` +
                  `(${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)}), ` +
                  `bytes before it ${kb(median(runs.map((r) => r.bytes)))}`);
    }

    // Each memory figure in a browser of its own, so that the page's renderer is the only one.
    const fresh = async (measure) => {
      const own = await h.chromium.launch({ executablePath: h.CHROMIUM, args: h.BROWSER_ARGS });
      try { return await measure(own); } finally { await own.close(); }
    };
    const bare = await fresh((own) => bareCanvas(own));
    const played = await fresh((own) => tapping(own, server.url));
    console.log(`correct-answer tap with its saves, over ${played.tapTimes.length} taps: median ` +
                `${median(played.tapTimes).toFixed(2)} ms, p99 ${quantile(played.tapTimes, 0.99).toFixed(2)} ms; ` +
                `the whole frame holding it (input, frame loop, the write to storage, drawing): median ` +
                `${median(played.frameTimes).toFixed(2)} ms, p99 ${quantile(played.frameTimes, 0.99).toFixed(2)} ms`);
    console.log(`a frame's write to IndexedDB, from the transaction's start to its completion (relaxed ` +
                `durability while the page shows), over ${played.writes.length} writes: median ${median(played.writes).toFixed(2)} ms, ` +
                `p99 ${quantile(played.writes, 0.99).toFixed(2)} ms`);
    const mb = (b) => (b / 1048576).toFixed(1) + ' MB';
    console.log(`peak private memory of the page's renderer process: ${mb(played.memoryAfterLevel)} over the first ` +
                `played level (from navigation to the second right answer), ${mb(played.peakAll)} over ${played.tapTimes.length} levels; JS heap ` +
                `${mb(played.jsHeap)}, WebAssembly memory ${mb(played.wasmBytes)}; a bare page animating a canvas ` +
                `of the same size: ${mb(bare)}`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main();
