// Plays the browser build in Chromium (or Firefox, ZARVELLA_BROWSER=firefox) as a phone (390x844
// CSS pixels, DPR 3, touch, mobile) with real touch events: title, preloader, tutorial, the intro
// answered wrongly then rightly, the result panel and the next level, a sticker and the hint; a
// reload resumes the level; offline the game still plays; the back gesture opens the quit dialog;
// a damaged saved value is kept aside and the game starts afresh. Fitted names stand on one line
// inside their buttons. Then, in a landscape desktop window, the stage keeps its shape with its
// backdrop carried on, a click lands on its control, and a level is played with the keys alone.
// Opened without ?test, the page starts with no script error and never fetches the tests' probe.
// Screenshots of each step go to the folder given.
//   node tests/web/play_test.js build-web/site docs/screenshots
'use strict';

const path = require('path');
const h = require('./harness');

const { site, shots } = h.folders();
const questions = h.bank();
const { check, finish } = h.checks();

async function shot(page, name, settleMs = 150) {
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: path.join(shots, 'web-' + name + '.png') });
}

async function question(page) {
  const car = await h.waitFor(page, 'the car picture', (e) => e.art === 'car' && e.ready);
  const entry = questions[car.picture - 1];
  const names = (await h.drawn(page)).filter((e) => e.text !== undefined).map((e) => e.text);
  return { car: car.picture, entry, names: [entry.wrongName1, entry.wrongName2, entry.wrongName3, entry.correctName].filter((n) => names.includes(n)) };
}

// Waits until a drawn element stops moving (a board sliding into place).
async function settled(page, test) {
  let last = '';
  for (let i = 0; i < 50; ++i) {
    const found = (await h.drawn(page)).find(test);
    const here = found ? Math.round(found.x) + ',' + Math.round(found.y) : '';
    if (here && here === last) return;
    last = here;
    await page.waitForTimeout(100);
  }
}

// Every text laid out to fit, as drawn in the last frame: one line, no wider than its box.
async function fittedTextsHold(page, where) {
  const fitted = (await h.drawn(page)).filter((e) => e.fit && e.alpha > 0.5);
  const bad = fitted.filter((e) => e.lines !== 1 || e.lineWidth > e.w + 0.5);
  check(where + ': every fitted text (' + fitted.length + ') on one line within its box' +
        (bad.length ? ': not ' + bad.map((e) => '"' + e.text + '"').join(', ') : ''), fitted.length > 0 && !bad.length);
}

// The width of one line in the page's bold DejaVu at a size, in CSS pixels.
function lineWidthAt(page, text, cssSize) {
  return page.evaluate(([text, cssSize]) => {
    const stage = window.zarvella.probe.stage;
    const ctx = document.createElement('canvas').getContext('2d');
    ctx.font = 'bold ' + cssSize / stage.scale + 'px ZarvellaSans';
    return ctx.measureText(text).width * stage.scale;
  }, [text, cssSize]);
}

// The answers' names and the buttons they stand on.
async function answerNames(page, names) {
  const drawn = await h.drawn(page);
  const buttons = drawn.filter((e) => e.art === 'answer_button');
  return names.map((name) => {
    const label = drawn.find(h.text(name));
    const cx = label.x + label.w / 2, cy = label.y + label.h / 2;
    const button = buttons.find((b) => cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h);
    return { name, label, button };
  });
}

// The keys 1 to 4 answer the buttons in their reading order: rows from the top, each from the left.
function readingOrder(answers) {
  return answers.slice().sort((a, b) => (Math.abs(a.button.y - b.button.y) > 4 ? a.button.y - b.button.y : a.button.x - b.button.x));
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
    // The mark flashes for half a second (an eighth of one at this speed) and leaves the picture
    // clear; the shot shows the bonus the wrong name cost.
    await shot(page, 'wrong-answer');
    check('a wrong answer leaves the level open: no result panel', !(await h.drawn(page)).some(h.art('result_panel')));
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(intro.entry.correctName)));
    await h.waitFor(page, 'the result panel', h.art('result_panel'));
    const next = await h.waitFor(page, 'the next button', h.art('next_button'));
    await shot(page, 'result-panel');
    await fittedTextsHold(page, 'the result panel');
    check('the result panel counts 300 points (400 less a wrong answer)', (await h.drawn(page)).some(h.text('300')));
    await h.touch(page, next);
    await h.waitGone(page, 'the result panel', h.art('result_panel'));

    const level1 = await question(page);
    check('the next level shows another car', level1.car !== intro.car);
    check('without ?debug the console stayed silent from the title through a level' +
          (lines.length ? ': ' + lines.slice(0, 3).join(' | ') : ''), lines.length === 0);
    await fittedTextsHold(page, 'the game screen');
    const answers = await answerNames(page, level1.names);
    const longest = answers.reduce((a, b) => (b.name.length > a.name.length ? b : a));
    const shortest = answers.reduce((a, b) => (b.name.length < a.name.length ? b : a));
    const { label, button } = longest;
    const left = label.x + (label.w - label.lineWidth) / 2;
    check('the longest name "' + longest.name + '" is drawn on one line inside its button (' +
          Math.round(label.lineWidth) + ' of ' + Math.round(button.w) + ' px)',
          label.lines === 1 && !!button && left >= button.x && left + label.lineWidth <= button.x + button.w);
    // Shrunk only where it must: a name that fits at the buttons' full size keeps it.
    const full = Math.max(...answers.map((a) => a.label.fontSize));
    for (const { name, label: l } of answers) {
      const mustShrink = (await lineWidthAt(page, name, full)) > l.w;
      check('"' + name + '" ' + (mustShrink ? 'shrinks, to no less than half the full size' : 'keeps the full size') + ' (' +
            l.fontSize.toFixed(1) + ' of ' + full.toFixed(1) + ' px)',
            mustShrink ? l.fontSize < full && l.fontSize >= full / 2 : Math.abs(l.fontSize - full) < 0.01);
    }
    check('the shortest name, "' + shortest.name + '", is drawn at the full size', Math.abs(shortest.label.fontSize - full) < 0.01);
    for (const name of ['START OVER', 'MORE GAMES']) {
      const drawnName = (await h.drawn(page)).find(h.text(name));
      check('"' + name + '" on one line', !!drawnName && drawnName.lines === 1 && drawnName.lineWidth <= drawnName.w);
    }
    const stickersBefore = (await h.drawn(page)).filter((e) => e.art === 'sticker').length;
    const sticker = (await h.drawn(page)).filter((e) => e.art === 'sticker' && e.ready)[17];
    await h.touch(page, sticker);
    await page.waitForTimeout(600);
    const stickersAfter = (await h.drawn(page)).filter((e) => e.art === 'sticker').length;
    check('a touched sticker peels off (' + stickersBefore + ' -> ' + stickersAfter + ')', stickersAfter === stickersBefore - 1);
    await h.touch(page, await h.waitFor(page, 'the hint button', h.art('hint_button')));
    await h.waitFor(page, 'the hint', h.text(level1.entry.hint), 5000);
    await settled(page, h.text(level1.entry.hint));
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
    // A page of the site's own (a picture) with the game not running.
    await page.goto(server.url + 'icons/icon-192.png');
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
    await page.goto(url + '&debug');
    await h.waitFor(page, 'the play button', h.art('play_button'));
    const told = await h.waitFor(page, 'the notice', (e) => typeof e.text === 'string' && e.text.includes('could not be read'));
    check('the notice speaks of the saved game in this browser, of no file or folder: "' + told.text + '"',
          /saved game in this browser/i.test(told.text) && !/file|folder/.test(told.text));
    await shot(page, 'damaged-notice');
    await h.touch(page, told);
    await h.waitGone(page, 'the notice', (e) => typeof e.text === 'string' && e.text.includes('could not be read'));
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
  }
  try {
    await landscape(server, shots);
    await withoutProbe(server);
    await heldPictures(server);
  } catch (error) {
    check(error.message, false);
  } finally {
    server.stop();
  }
  finish();
}

// Over several levels the page holds decoded no more than three car pictures (the shown one, the
// next one asked for and the last, within the budget of pictures not kept), however often a
// level's draws were repeated, and of each animation at rest only its first pictures and those
// about the one it last drew.
async function heldPictures(server) {
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  try {
    await page.goto(server.url + '?test&speed=8&noworker');
    let rights = 0;
    for (const until = Date.now() + 60000; rights < 8 && Date.now() < until;) {
      const { right, other } = h.nextStep(await h.drawn(page), questions);
      if (right || other) await h.touch(page, right || other);
      if (right) rights += 1;
      await page.waitForTimeout(right || other ? 150 : 40);
    }
    await h.waitFor(page, 'the next question', (e) => e.art === 'answer_button' && e.ready, 20000);
    await page.waitForTimeout(500);
    const held = await page.evaluate(() => window.zarvella.heldPictures());
    const of = (art) => held.filter((name) => name.startsWith(art + '-'));
    check('after ' + rights + ' right answers the decoded car pictures are at most three: the shown one, the next and the last (' +
          of('car').join(' ') + ')', rights === 8 && of('car').length <= 3);
    for (const [art, all] of [['mark_correct', 30], ['mark_wrong', 30], ['star_gauge', 60]]) {
      // Its first ten, and at most the sixteen about the one it last drew (ten ahead, five behind).
      check('of the ' + all + ' pictures of ' + art + ', ' + of(art).length + ' held decoded at rest', of(art).length <= 26);
    }
  } catch (error) {
    check(error.message, false);
  } finally {
    await browser.close();
  }
}

// Opened as a player opens it, without ?test: the page draws its first frame with no script
// error, and the tests' probe is neither loaded nor fetched.
async function withoutProbe(server) {
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.goto(server.url + '?noworker');
    await page.waitForFunction(() => performance.getEntriesByName('zarvella-first-frame').length > 0, null, { timeout: 20000 });
    const seen = await page.evaluate(() => ({
      files: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)),
      probe: typeof window.zarvella,
    }));
    check('without ?test the first frame is drawn with no script error (' + errors.join('; ') + ')', !errors.length);
    check('and the probe is not fetched (' + seen.files.filter((f) => f.endsWith('.js')).join(' ') + ')',
          !seen.files.includes('probe.js') && seen.probe === 'undefined' && seen.files.includes('page.js'));
  } finally {
    await browser.close();
  }
}

// The colour of the canvas at a point of the page, in CSS pixels.
function pixelAt(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('stage');
    const scale = canvas.width / window.innerWidth;
    return Array.from(canvas.getContext('2d').getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data.slice(0, 3));
  }, [x, y]);
}

// A desktop browser's landscape window: the stage in its own shape, centred, its backdrop carried
// on either side; clicks land where the stage shows; a level played with the keys alone.
async function landscape(server, shots) {
  const { browser, context } = await h.phone({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  try {
    await page.goto(server.url + '?test&speed=4');
    const play = await h.waitFor(page, 'the play button', h.art('play_button'));
    // The colours are read from a frame drawn whole: on a loaded machine the title can show its
    // play button a frame before its backdrop has arrived.
    await page.waitForFunction(() => window.zarvella.probe.drawn.every((e) => e.ready !== false) &&
                                     window.zarvella.probe.stage.bands.every((b) => b.tiles.every((t) => t.ready)));
    const stage = await page.evaluate(() => window.zarvella.probe.stage);
    check('1280x720: the stage keeps its shape (' + Math.round(stage.w) + 'x' + Math.round(stage.h) + ' for ' +
          stage.stageWidth + 'x' + stage.stageHeight + '), full height, centred',
          Math.abs(stage.w / stage.h - stage.stageWidth / stage.stageHeight) < 0.01 &&
          Math.abs(stage.h - 720) < 1 && Math.abs(stage.x - (1280 - stage.w) / 2) < 1);
    // The bands carry the title's backdrop on, mirrored at the stage's edges and darkened a little.
    const inside = await pixelAt(page, stage.x + 3, 360), band = await pixelAt(page, stage.x - 4, 360);
    check('the backdrop carried on beside it (' + inside.join() + ' inside, ' + band.join() + ' beside)',
          stage.bands.length === 2 && band.join() !== '8,14,32' &&
          band.every((c, i) => c <= inside[i] + 2 && c >= inside[i] * 0.6 - 6));

    // A click on the backdrop beside the play button reaches nothing; one on the button plays.
    await page.mouse.click(stage.x / 2, play.y + play.h / 2);
    await page.waitForTimeout(400);
    check('a click on the backdrop beside the play button does nothing', (await h.drawn(page)).some(h.art('play_button')));
    await page.mouse.click(play.x + play.w / 2, play.y + play.h / 2);
    await h.waitFor(page, 'the continue button', h.art('continue_button'));
    const banner = await h.waitFor(page, 'the preloader\'s advert', (e) => e.overlay === 'banner');
    check('a click on the play button lands on it; the sample advert stands inside the stage',
          banner.x >= stage.x - 0.5 && banner.x + banner.w <= stage.x + stage.w + 0.5);

    // Keys alone from here: Enter presses the primary button, 1 to 4 answer.
    await page.evaluate(() => {
      window.keysSeen = [];
      window.addEventListener('keydown', (e) => window.keysSeen.push({ key: e.key, prevented: e.defaultPrevented }));
    });
    await page.keyboard.press('Enter');
    await h.waitFor(page, 'the tutorial', h.art('got_it_button'));
    await page.keyboard.press('Enter');
    await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
    const intro = await question(page);
    const order = readingOrder(await answerNames(page, intro.names));
    const keyOf = (name) => String(order.findIndex((a) => a.name === name) + 1);
    await page.keyboard.press(keyOf(intro.entry.wrongName2));
    await h.waitFor(page, 'the wrong mark after key ' + keyOf(intro.entry.wrongName2), (e) => e.art === 'mark_wrong' && e.ready);
    check('a wrong name\'s key leaves the level open', !(await h.drawn(page)).some(h.art('result_panel')));
    await page.keyboard.press(keyOf(intro.entry.correctName));
    await h.waitFor(page, 'the result panel after key ' + keyOf(intro.entry.correctName), h.art('result_panel'));
    await h.waitFor(page, 'the next button', h.art('next_button'));
    check('the right name\'s key ' + keyOf(intro.entry.correctName) + ' opens the result panel with 300 points',
          (await h.drawn(page)).some(h.text('300')));
    await shot(page, 'landscape-result-panel');
    await page.keyboard.press('Enter');
    await h.waitGone(page, 'the result panel', h.art('result_panel'));
    const next = await question(page);
    check('Enter on the result panel goes to the next level (car ' + next.car + ')', next.car !== intro.car);
    await fittedTextsHold(page, 'the game screen in landscape');
    // With no panel up, Space has nothing to press; Tab shows the focus ring on the first answer,
    // the arrows move it to the nearest control their way.
    await page.keyboard.press('Space');
    const ring = async () => {
      await page.waitForTimeout(150);
      const bars = (await h.drawn(page)).filter((e) => e.art === 'focus_ring');
      return bars.length ? Math.round(Math.min(...bars.map((b) => b.x))) + ',' + Math.round(Math.min(...bars.map((b) => b.y))) : 'none';
    };
    await page.keyboard.press('Tab');
    const first = await ring();
    await page.keyboard.press('ArrowDown');
    const second = await ring();
    await shot(page, 'landscape-focus');
    await page.keyboard.press('ArrowUp');
    const back = await ring();
    check('Tab shows the focus ring (' + first + '), the down arrow moves it down (' + second + '), the up arrow back',
          first !== 'none' && second !== 'none' && second !== first && back === first);
    await page.keyboard.press('h');
    await h.waitFor(page, 'the hint after H', h.text(next.entry.hint), 5000);
    check('H takes the hint', true);
    // The leaderboards stand over the stage's area only, and a click closes them.
    const trophy = await h.waitFor(page, 'the leaderboards button', h.art('leaderboard_button'));
    await page.mouse.click(trophy.x + trophy.w / 2, trophy.y + trophy.h / 2);
    const boards = await h.waitFor(page, 'the leaderboards', (e) => e.overlay === 'leaderboards');
    check('the leaderboards\' card stands inside the stage',
          boards.card.x >= stage.x && boards.card.x + boards.card.w <= stage.x + stage.w + 0.5);
    await shot(page, 'landscape-leaderboards');
    await page.mouse.click(640, 360);
    await h.waitGone(page, 'the leaderboards', (e) => e.overlay === 'leaderboards');
    const seen = await page.evaluate(() => ({ keys: window.keysSeen.filter((k) => k.key !== 'Shift'), scrolled: window.scrollY,
                                              focus: document.activeElement.tagName }));
    check('the game\'s keys (' + seen.keys.map((k) => k.key).join(' ') + ') neither scroll the page nor move its focus',
          seen.keys.length === 10 && seen.keys.every((k) => k.prevented) && seen.scrolled === 0 && seen.focus === 'BODY');
  } catch (error) {
    check(error.message, false);
    await page.screenshot({ path: path.join(shots, 'web-failure-landscape.png') }).catch(() => {});
  } finally {
    await browser.close();
  }
}

main();
