// Plays the browser build in Chromium as a phone (390x844 CSS pixels, DPR 3, touch, mobile) with
// real touch events: title, preloader, tutorial, the intro answered wrongly then rightly, the
// result panel and the next level, a sticker and the hint; a reload resumes the level; offline
// the game still plays; the back gesture opens the quit dialog; a damaged saved value is kept
// aside and the game starts afresh. Screenshots of each step go to the folder given.
//   node tests/web/play_test.js build-web/site docs/screenshots
'use strict';

const path = require('path');
const h = require('./harness');

const site = path.resolve(process.argv[2] || path.join(h.ROOT, 'build-web/site'));
const shots = path.resolve(process.argv[3] || path.join(h.ROOT, 'build-web/shots'));
const questions = h.bank();
let failures = 0;

function check(what, ok) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures += 1;
}

async function shot(page, name) {
  await page.waitForTimeout(150);
  await page.screenshot({ path: path.join(shots, 'web-' + name + '.png') });
}

async function question(page) {
  const car = await h.waitFor(page, 'the car picture', (e) => e.art === 'car' && e.ready);
  const entry = questions[car.picture - 1];
  const names = (await h.drawn(page)).filter((e) => e.text !== undefined).map((e) => e.text);
  return { car: car.picture, entry, names: [entry.wrongName1, entry.wrongName2, entry.wrongName3, entry.correctName].filter((n) => names.includes(n)) };
}

// From the title through the preloader into the game.
async function intoGame(page) {
  await h.touch(page, await h.waitFor(page, 'the play button', h.art('play_button')));
  await h.touch(page, await h.waitFor(page, 'the continue button', h.art('continue_button')));
  await h.waitFor(page, 'the answer buttons', h.art('answer_button'));
}

async function main() {
  require('fs').mkdirSync(shots, { recursive: true });
  const server = await h.serve(site);
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  const url = server.url + '?test&speed=4';
  try {
    await page.goto(url);
    await h.waitFor(page, 'the play button', h.art('play_button'));
    await shot(page, 'title');
    await h.touch(page, await h.waitFor(page, 'the play button', h.art('play_button')));
    await h.waitFor(page, 'the preloader\'s advert', (e) => e.overlay === 'banner');
    await h.waitFor(page, 'the continue button', h.art('continue_button'));
    await shot(page, 'preloader');
    await h.touch(page, await h.waitFor(page, 'the continue button', h.art('continue_button')));

    const gotIt = await h.waitFor(page, 'the tutorial', h.art('got_it_button'));
    await shot(page, 'tutorial');
    await h.touch(page, gotIt);
    await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
    const intro = await question(page);
    check('the intro question shows its four names', intro.names.length === 4);
    await h.touch(page, await h.waitFor(page, 'a wrong name', h.text(intro.entry.wrongName1)));
    await h.waitFor(page, 'the wrong mark', (e) => e.art === 'mark_wrong' && e.ready);
    await shot(page, 'wrong-answer');
    check('a wrong answer leaves the level open: no result panel', !(await h.drawn(page)).some(h.art('result_panel')));
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(intro.entry.correctName)));
    await h.waitFor(page, 'the result panel', h.art('result_panel'));
    const next = await h.waitFor(page, 'the next button', h.art('next_button'));
    await shot(page, 'result-panel');
    check('the result panel counts 300 points (400 less a wrong answer)', (await h.drawn(page)).some(h.text('300')));
    await h.touch(page, next);
    await h.waitGone(page, 'the result panel', h.art('result_panel'));

    const level1 = await question(page);
    check('the next level shows another car', level1.car !== intro.car);
    const stickersBefore = (await h.drawn(page)).filter((e) => e.art === 'sticker').length;
    const sticker = (await h.drawn(page)).filter((e) => e.art === 'sticker' && e.ready)[17];
    await h.touch(page, sticker);
    await page.waitForTimeout(600);
    const stickersAfter = (await h.drawn(page)).filter((e) => e.art === 'sticker').length;
    check('a touched sticker peels off (' + stickersBefore + ' -> ' + stickersAfter + ')', stickersAfter === stickersBefore - 1);
    await h.touch(page, await h.waitFor(page, 'the hint button', h.art('hint_button')));
    await h.waitFor(page, 'the hint', h.text(level1.entry.hint), 5000);
    await shot(page, 'sticker-and-hint');
    check('the hint shows the question\'s hint', true);

    // Closing the tab or reloading keeps the level and its question.
    await page.reload();
    await intoGame(page);
    const resumed = await question(page);
    check('after a reload the game resumes with the same car (' + level1.car + ')', resumed.car === level1.car);
    check('and the same four names', resumed.names.slice().sort().join() === level1.names.slice().sort().join());
    check('and no tutorial', !(await h.drawn(page)).some(h.art('got_it_button')));
    await shot(page, 'resumed');

    // Offline: the service worker's copy plays.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      if (!names.length) return false;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).length > 500;
    }, null, { timeout: 60000, polling: 250 });
    await context.setOffline(true);
    await page.reload();
    await intoGame(page);
    const offline = await question(page);
    check('offline, the game still plays its level (' + offline.car + ')', offline.car === level1.car);
    await shot(page, 'offline');

    // The phone's back gesture goes through the page's history.
    await page.evaluate(() => history.back());
    await h.waitFor(page, 'the quit dialog', h.art('quit_button'));
    check('the back gesture opens the quit dialog and keeps the page', page.url().startsWith(server.url));
    await shot(page, 'quit-dialog');
    await h.touch(page, await h.waitFor(page, 'play on', h.art('play_on_button')));
    await h.waitGone(page, 'the quit dialog', h.art('quit_button'));
    await page.evaluate(() => history.back());
    await h.waitFor(page, 'the quit dialog again', h.art('quit_button'));
    check('a second back gesture opens it again: the page kept its history entry', true);
    await h.touch(page, await h.waitFor(page, 'quit', h.art('quit_button')));
    await page.waitForSelector('#again', { state: 'visible', timeout: 5000 });
    check('quitting stops the game and shows the page that plays again', !(await page.isVisible('#stage')));
    await shot(page, 'quit');
    await page.touchscreen.tap(195, 422);
    await h.waitFor(page, 'the title after playing again', h.art('play_button'));
    check('a tap on it starts the game afresh at the title', true);

    // A damaged value: kept aside, and the game starts afresh.
    await page.goto(server.url + 'manifest.webmanifest');
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('zarvella', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('stores', 'readwrite');
        tx.objectStore('stores').put('not a saved game', 'zarvella');
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      open.onerror = () => reject(open.error);
    }));
    lines.length = 0;
    await page.goto(url);
    await h.waitFor(page, 'the play button', h.art('play_button'));
    const notice = lines.find((l) => l.includes('could not be used'));
    check('the damaged value is reported: ' + notice, !!notice && notice.includes('kept aside as zarvella.damaged-1; starting afresh'));
    const kept = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('zarvella', 1);
      open.onsuccess = () => {
        const get = open.result.transaction('stores').objectStore('stores').get('zarvella.damaged-1');
        get.onsuccess = () => resolve(get.result);
      };
    }));
    check('and kept aside untouched under zarvella.damaged-1', kept === 'not a saved game');
    await intoGame(page);
    check('the game starts afresh: the tutorial shows', !!(await h.waitFor(page, 'the tutorial', h.art('got_it_button'))));
    const fresh = await question(page);
    check('with the intro question', fresh.car === intro.car);
    await shot(page, 'afresh');
  } catch (error) {
    check(error.message, false);
    await page.screenshot({ path: path.join(shots, 'web-failure.png') }).catch(() => {});
  } finally {
    await browser.close();
    server.stop();
  }
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main();
