// The play surface in the browser: on a fresh profile the first wrong and right marks (and the
// result panel's pictures) are drawn with their pictures ready; at 360x800 and 1280x720 every
// control that shows is touched at its centre with a real touch, in each state a level passes
// through, and the touch reaches it (a dry touch: the game says what it would reach and runs
// nothing); the stage keeps one factor on every page size, its bands carry the backdrop on.
//   node tests/web/surface_test.js build-web/site build-web/shots
'use strict';

const path = require('path');
const h = require('./harness');

const { site, shots } = h.folders();
const questions = h.bank();
const { check, finish } = h.checks();

const question = (page) => h.questionShown(page, questions);
const intoGame = h.intoGame;

// Every control that shows and is not covered, touched at its centre: each must be reached.
async function sweep(page, where, state) {
  const controls = (await page.evaluate(() => window.zarvella.sweep())).filter((c) => !c.covered);
  await page.evaluate(() => { window.zarvella.probe.dryTaps = true; window.zarvella.probe.reaches = []; });
  for (const c of controls) await h.pointAt(page, c.x, c.y);
  const reaches = await page.evaluate(() => window.zarvella.probe.reaches);
  await page.evaluate(() => { window.zarvella.probe.dryTaps = false; });
  const dead = controls.filter((c, i) => !reaches[i] || !reaches[i].paths.includes(c.path));
  check(where + ', ' + state + ': ' + controls.length + ' controls touched at their centres, each reached' +
        (dead.length ? '; dead: ' + dead.map((c) => c.path).join(', ') : ''),
        controls.length > 0 && reaches.length === controls.length && dead.length === 0);
  return controls;
}

// The marks, the result panel and its stars drawn with their pictures at hand from their first
// frame, on a profile that has never seen the game.
async function firstMarks(server) {
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  try {
    await page.goto(server.url + '?test&noworker');
    await intoGame(page);
    await h.touch(page, await h.waitFor(page, 'the tutorial', h.art('got_it_button')));
    await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
    const intro = await question(page);
    await h.touch(page, await h.waitFor(page, 'a wrong name', h.text(intro.wrongName1)));
    await h.waitFor(page, 'the wrong mark', (e) => e.art === 'mark_wrong');
    await page.waitForTimeout(700);
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(intro.correctName)));
    await h.waitFor(page, 'the next button', h.art('next_button'), 10000);
    const notReady = await page.evaluate(() => window.zarvella.probe.notReady);
    for (const art of ['mark_wrong', 'mark_correct', 'result_panel', 'star_gauge', 'next_button']) {
      check('fresh profile: ' + art + ' drawn with its picture ready in every frame (' + (notReady[art] || 0) +
            ' frames without)', !notReady[art]);
    }
  } catch (error) {
    check(error.message, false);
  } finally {
    await browser.close();
  }
}

async function surface(server, size, options) {
  const where = size.width + 'x' + size.height;
  const { browser, context } = await h.phone({ viewport: size, ...options });
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no script error: ' + e.message, false));
  try {
    await page.goto(server.url + '?test&speed=4&noworker');
    await h.waitFor(page, 'the play button', h.art('play_button'));
    await sweep(page, where, 'the title');
    await h.touchOrClick(page, await h.waitFor(page, 'the play button', h.art('play_button')));
    await h.waitFor(page, 'the continue button', h.art('continue_button'));
    await sweep(page, where, 'the preloader');
    await h.touchOrClick(page, await h.waitFor(page, 'the continue button', h.art('continue_button')));
    const gotIt = await h.waitFor(page, 'the tutorial', h.art('got_it_button'));
    await sweep(page, where, 'a fresh level under the tutorial');
    await h.touchOrClick(page, gotIt);
    await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
    await sweep(page, where, 'the tutorial closed');
    const intro = await question(page);
    await h.touchOrClick(page, await h.waitFor(page, 'a wrong name', h.text(intro.wrongName1)));
    await h.waitFor(page, 'the wrong mark', (e) => e.art === 'mark_wrong' && e.ready);
    await page.waitForTimeout(1000);  // the mark plays one picture a frame: it has played out
    const stickers = (await sweep(page, where, 'after the wrong mark')).filter((c) => /sticker\d+$/.test(c.path));
    check(where + ': all 40 stickers among them', stickers.length === 40);
    await h.touchOrClick(page, await h.waitFor(page, 'the hint button', h.art('hint_button')));
    await h.waitFor(page, 'the hint', h.text(intro.hint), 5000);
    await page.waitForTimeout(500);
    await sweep(page, where, 'the hint board slid in');
    await page.evaluate(() => history.back());
    await h.waitFor(page, 'the quit dialog', h.art('quit_button'));
    await sweep(page, where, 'the quit dialog');
    await h.touchOrClick(page, await h.waitFor(page, 'play on', h.art('play_on_button')));
    await h.waitGone(page, 'the quit dialog', h.art('quit_button'));
    await sweep(page, where, 'the quit dialog closed');
    await h.touchOrClick(page, await h.waitFor(page, 'the right name', h.text(intro.correctName)));
    const next = await h.waitFor(page, 'the next button', h.art('next_button'), 10000);
    await sweep(page, where, 'the result panel');
    await h.touchOrClick(page, next);
    await h.waitGone(page, 'the result panel', h.art('result_panel'));
    await page.waitForTimeout(300);
    await sweep(page, where, 'the next level');
  } catch (error) {
    check(where + ': ' + error.message, false);
    await page.screenshot({ path: path.join(shots, 'web-surface-failure-' + where + '.png') }).catch(() => {});
  } finally {
    await browser.close();
  }
}

// The game screen on pages of five sizes: one factor both ways, centred, the bands filled with
// the backdrop carried on; a shot of each.
async function sizes(server) {
  for (const [width, height, touch] of [[390, 844, true], [360, 800, true], [412, 915, true], [450, 720, false], [1280, 720, false]]) {
    const where = width + 'x' + height;
    const { browser, context } = await h.phone({ viewport: { width, height }, deviceScaleFactor: touch ? 3 : 1,
                                                 isMobile: touch, hasTouch: touch });
    const page = await context.newPage();
    try {
      await page.goto(server.url + '?test&speed=4&noworker');
      await intoGame(page);
      await h.touchOrClick(page, await h.waitFor(page, 'the tutorial', h.art('got_it_button')));
      await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
      await h.waitFor(page, 'the car', (e) => e.art === 'car' && e.ready);
      await page.waitForTimeout(300);
      const stage = await page.evaluate(() => window.zarvella.probe.stage);
      const scale = Math.min(width / stage.stageWidth, height / stage.stageHeight);
      const across = stage.w / stage.stageWidth, down = stage.h / stage.stageHeight;
      const bandsReady = stage.bands.length === 2 && stage.bands.every((b) => b.tiles.length > 0 && b.tiles.every((t) => t.ready));
      check(where + ': one factor both ways (' + across.toFixed(4) + ' across, ' + down.toFixed(4) + ' down), as large as it goes, centred; ' +
            stage.bands.length + ' bands with the backdrop carried on',
            Math.abs(across - scale) < 0.002 && Math.abs(down - scale) < 0.002 &&
            Math.abs(stage.x - (width - stage.w) / 2) < 1 && Math.abs(stage.y - (height - stage.h) / 2) < 1 && bandsReady);
      const car = (await h.drawn(page)).find((e) => e.art === 'car' && e.ready);
      check(where + ': the car drawn in its own proportions (' + Math.round(car.w) + 'x' + Math.round(car.h) + ')',
            Math.abs(car.w / car.h - 576 / 360) < 0.01);
      await page.screenshot({ path: path.join(shots, 'web-game-' + where + '.png') });
    } catch (error) {
      check(where + ': ' + error.message, false);
    } finally {
      await browser.close();
    }
  }
}

async function main() {
  require('fs').mkdirSync(shots, { recursive: true });
  const server = await h.serve(site);
  try {
    await firstMarks(server);
    await surface(server, { width: 360, height: 800 }, { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await surface(server, { width: 1280, height: 720 }, { deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    await sizes(server);
  } finally {
    server.stop();
  }
  finish();
}

main();
