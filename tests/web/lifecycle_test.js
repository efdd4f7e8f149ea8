// The page's life around the game, in a browser as a phone (Chromium, or Firefox with
// ZARVELLA_BROWSER=firefox): the game's clock (a tap's timer runs from the frame that delivered
// the tap) and its sounds (decoded from Opus); the page hidden (the background rules: no quit
// while the guard is disarmed, the quit after its delay once armed, also when shown again
// meanwhile, the page that plays again, the saves on the disk); and a new build served over an
// old one (the old page keeps its own build's files, the new build takes over at the next start
// or when the game is played again after a quit, the old cache is dropped, the saved progress is
// kept).
//   node tests/web/lifecycle_test.js build-web/site
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const { site } = h.folders();
const questions = h.bank();
const { check, finish } = h.checks();
const question = (page) => h.questionShown(page, questions);
const intoGame = h.intoGame;

// Past the tutorial to the intro question.
async function intoIntro(page) {
  await intoGame(page);
  await h.touch(page, await h.waitFor(page, 'the tutorial', h.art('got_it_button')));
  await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
  return question(page);
}

// The page hidden or shown as a phone hides it when the player leaves for another app. Headless
// Chromium keeps every page visible, so the page is told so, as the browser would tell it.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
    return window.zarvella.probe.writes.length;
  }, hidden);
}

const probe = (page) => page.evaluate(() => window.zarvella.probe);

// Each wrong tap plays the click sound in the frame that delivers it, and the wrong answer's sound
// 200 ms of the game's clock later: never sooner, as counted from that frame (to the microsecond
// the game's clock keeps).
async function clock(server) {
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  try {
    // The game's clock at 1.3 times the page's, so that its frames, 21.7 ms apart at 60 Hz, do not
    // fall on the 200 ms of the timer: a timer started a frame early fires a frame early.
    await page.goto(server.url + '?test&noworker&speed=1.3');
    const intro = await intoIntro(page);
    for (const name of [intro.wrongName1, intro.wrongName2, intro.wrongName3]) {
      const before = (await probe(page)).taps.length;
      await h.touch(page, await h.waitFor(page, 'the name ' + name, h.text(name)));
      await page.waitForFunction((n) => {
        const p = window.zarvella.probe;
        return p.taps.length > n && p.sounds.some((s) => s.name === 'aaawrong' && s.at >= p.taps[n].at);
      }, before, { timeout: 10000 });
      const { taps, sounds } = await probe(page);
      const tap = taps[before];
      const click = sounds.find((s) => s.name === 'gamebuttons' && s.at === tap.at);
      const wrong = sounds.find((s) => s.name === 'aaawrong' && s.at >= tap.at);
      const after = wrong.at - tap.at;
      check('a tap on "' + name + '": its click in the frame that delivered it, the wrong answer\'s sound ' +
            after.toFixed(1) + ' ms of the game\'s clock after that frame (its timer: 200 ms)',
            !!click && after >= 200 - 0.001);
    }
    await page.waitForFunction(() => window.zarvella.probe.decodedAs.aaawrong, null, { timeout: 10000 });
    const decoded = (await probe(page)).decodedAs;
    check('the sounds played are decoded from Opus (' + Object.entries(decoded).map(([n, f]) => n + ' ' + f).join(', ') + ')',
          decoded.gamebuttons === 'opus' && decoded.aaawrong === 'opus');
  } catch (error) {
    check(error.message, false);
  } finally {
    await browser.close();
  }
}

// The background rules, from the page hidden and shown.
async function hiding(server) {
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  // At four times the game's clock: the guard's 1500 ms are 375 ms of the page's.
  const url = server.url + '?test&noworker&speed=4';
  try {
    await page.goto(url);
    const intro = await intoIntro(page);
    // Entering the game disarms the guard for 5000 ms: hidden now, the game plays on.
    let writesBefore = await setHidden(page, true);
    await page.waitForTimeout(1000);
    check('hidden while the guard is disarmed: the game plays on', !(await page.isVisible('#again')));
    await setHidden(page, false);
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(intro.correctName)));
    await h.waitFor(page, 'the next button', h.art('next_button'));
    await h.touch(page, await h.waitFor(page, 'the next button', h.art('next_button')));
    await h.waitGone(page, 'the result panel', h.art('result_panel'));
    const level = await page.evaluate(() => window.zarvella.state());
    // Shown again, the guard is armed: the next trip to the background quits 1500 ms after it,
    // though the page is shown again at once.
    writesBefore = await setHidden(page, true);
    await setHidden(page, false);
    await page.waitForSelector('#again', { state: 'visible', timeout: 5000 });
    const { quitAt, visibility } = await probe(page);
    const quitAfter = quitAt - visibility.filter((v) => v.hidden).pop().at;
    check('hidden once the guard is armed, and shown at once: the game quits ' + quitAfter.toFixed(0) +
          ' ms of its clock later (1500), and shows the page that plays again',
          quitAfter >= 1500 && !(await page.isVisible('#stage')));
    const { writes } = await probe(page);
    const since = writes.slice(writesBefore);
    check('what was saved before reaches the disk when the page is hidden: ' +
          since.map((w) => w.name + ' ' + w.durability).join(', '),
          since.length > 0 && since.some((w) => w.durability === 'strict') &&
          writes.filter((w) => w.hidden).every((w) => w.durability === 'strict'));
    await page.touchscreen.tap(195, 422);
    await h.waitFor(page, 'the title after playing again', h.art('play_button'));
    const resumed = await page.evaluate(() => window.zarvella.state());
    check('played again, the game starts at the title with the progress saved (level ' + resumed.level +
          ', question ' + resumed.pending + ')', resumed.level === level.level && resumed.pending === level.pending);
  } catch (error) {
    check(error.message, false);
  } finally {
    await browser.close();
  }
}

// Three builds of the site served one after the other: the old ones are the build's own files
// with another version, a mark in the page script and another picture in place of one.
const OLDER = { old: 'car-199', middle: 'car-198' };
function builds() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvella-builds-'));
  const at = (which) => path.join(folder, which);
  fs.cpSync(site, at('fresh'), { recursive: true });
  for (const [which, picture] of Object.entries(OLDER)) {
    fs.cpSync(site, at(which), { recursive: true });
    const worker = path.join(at(which), 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, `const VERSION = '${which}-$1'`));
    fs.appendFileSync(path.join(at(which), 'page.js'), `\n// build ${which}\n`);
    fs.copyFileSync(path.join(site, 'assets', picture + '.webp'), path.join(at(which), 'assets/car-200.webp'));
  }
  const live = path.join(folder, 'live');
  const serve = (which) => {
    fs.symlinkSync(at(which), live + '.next');
    fs.renameSync(live + '.next', live);
  };
  const version = (which) => fs.readFileSync(path.join(at(which), 'sw.js'), 'utf8').match(/const VERSION = '([^']*)'/)[1];
  const picture = (which) => fs.statSync(path.join(at(which), 'assets/car-200.webp')).size;
  serve('old');
  return { folder, live, serve, version, picture };
}

// What the page's origin serves it now: whose page script, the changed picture's size, the caches.
function served(page) {
  return page.evaluate(async () => {
    const mark = (await (await fetch('page.js')).text()).match(/\/\/ build (\w+)\n$/);
    return { build: mark ? mark[1] : 'fresh', picture: (await (await fetch('assets/car-200.webp')).arrayBuffer()).byteLength,
             caches: (await caches.keys()).sort() };
  });
}

// The browser finds a new build on the server, as at its next check, and holds it ready.
async function findUpdate(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    while (!registration.waiting) await new Promise((resolve) => setTimeout(resolve, 50));
  });
}

async function cachedWhole(page, name) {
  await page.waitForFunction(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && (await caches.keys()).includes(name) &&
      (await (await caches.open(name)).keys()).length > 500;
  }, name, { timeout: 60000, polling: 250 });
}

async function newBuild() {
  const site = builds();
  const server = await h.serve(site.live);
  const { browser, context } = await h.phone();
  const opened = async () => {
    const page = await context.newPage();
    page.on('pageerror', (e) => check('no script error: ' + e.message, false));
    return page;
  };
  let page = await opened();
  const url = server.url + '?test&speed=4';
  const takenOver = async (which, how) => {
    const now = await served(page);
    check(how + ' the ' + which + ' build takes over: its files (page script of the ' + now.build + ' build, picture ' +
          now.picture + ' bytes), its cache alone (' + now.caches.join(' ') + ')',
          now.build === which && now.picture === site.picture(which) &&
          now.caches.join() === 'zarvella-' + site.version(which));
  };
  try {
    await page.goto(url);
    const intro = await intoIntro(page);
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(intro.correctName)));
    await h.touch(page, await h.waitFor(page, 'the next button', h.art('next_button')));
    await h.waitGone(page, 'the result panel', h.art('result_panel'));
    const progress = await page.evaluate(() => window.zarvella.state());
    await cachedWhole(page, 'zarvella-' + site.version('old'));

    site.serve('middle');
    await findUpdate(page);
    const during = await served(page);
    check('while a page plays, the new build waits, and the page is served its own build\'s files (page script of the ' +
          during.build + ' build, picture ' + during.picture + ' bytes; caches ' + during.caches.join(' ') + ')',
          during.build === 'old' && during.picture === site.picture('old') && during.caches.length === 2);
    await h.touch(page, await h.waitFor(page, 'a sticker', (e) => e.art === 'sticker' && e.ready));
    check('and the page plays on', (await h.drawn(page)).some(h.art('answer_button')));
    // The game quits in the background (its guard is armed since the right answer).
    await setHidden(page, true);
    await setHidden(page, false);
    await page.waitForSelector('#again', { state: 'visible', timeout: 5000 });
    await page.touchscreen.tap(195, 422);
    await h.waitFor(page, 'the title after playing again', h.art('play_button'));
    await takenOver('middle', 'played again after the game quit,');

    site.serve('fresh');
    await findUpdate(page);
    // The next start: the page closed, the game opened again.
    await page.close();
    page = await opened();
    await page.goto(url);
    await h.waitFor(page, 'the play button', h.art('play_button'));
    await takenOver('fresh', 'at the next start');
    const kept = await page.evaluate(() => window.zarvella.state());
    check('and the saved progress is kept through both (level ' + kept.level + ', question ' + kept.pending + ', score ' + kept.score + ')',
          kept.level === progress.level && kept.pending === progress.pending && kept.score === progress.score);
  } catch (error) {
    check(error.message, false);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(site.folder, { recursive: true, force: true });
  }
}

async function main() {
  const server = await h.serve(site);
  try {
    await clock(server);
    await hiding(server);
  } finally {
    server.stop();
  }
  await newBuild();
  finish();
}

main();
