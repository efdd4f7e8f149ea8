// What the browser tests, the kill trial and the page benchmark share: the site's own server on a
// free port, Debian's Chromium driven by playwright-core in a phone profile (or Firefox ESR, see
// firefox.js), and the page's probe of what it drew (the page records it when opened with ?test).
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const CHROMIUM = process.env.ZARVELLA_CHROMIUM || '/usr/bin/chromium';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const BROWSER_ARGS = ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'];

// Starts the site's server on a free port; resolves to { url, stop }.
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(ROOT, 'platform/web/serve.py'), site, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/[0-9.]+:\d+\//);
      if (found) resolve({ url: found[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// The engine the tests play in: Chromium, or Firefox with ZARVELLA_BROWSER=firefox.
const ENGINE = process.env.ZARVELLA_BROWSER || 'chromium';

async function phone(options = {}) {
  if (ENGINE === 'firefox') return require('./firefox').firefoxPhone(PHONE, options);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: BROWSER_ARGS });
  const context = await browser.newContext({ ...PHONE, ...options });
  return { browser, context };
}

// The page's probe, as drawn in its last frame; nothing while the page is being replaced.
function drawn(page) {
  return page.evaluate(() => (window.zarvella ? window.zarvella.probe.drawn : [])).catch(() => []);
}

// Waits until the last frame drew something that matches; returns it.
async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = (await drawn(page)).find(test);
    if (found) return found;
    if (Date.now() > until) throw new Error('not drawn within ' + timeoutMs + ' ms: ' + what);
    await page.waitForTimeout(40);
  }
}

async function waitGone(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  while ((await drawn(page)).some(test)) {
    if (Date.now() > until) throw new Error('still drawn after ' + timeoutMs + ' ms: ' + what);
    await page.waitForTimeout(40);
  }
}

const art = (name) => (e) => e.art === name && e.ready && e.alpha > 0.5;
const text = (value) => (e) => e.text === value && e.alpha > 0.5;

// A real touch at the middle of a drawn element, in the page's CSS pixels.
async function touch(page, element) {
  await page.touchscreen.tap(element.x + element.w / 2, element.y + element.h / 2);
}

// A tap at a page point: a real touch where the page has touch, else a mouse click.
async function pointAt(page, x, y) {
  const touch = await page.evaluate(() => navigator.maxTouchPoints > 0);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

async function touchOrClick(page, element) {
  await pointAt(page, element.x + element.w / 2, element.y + element.h / 2);
}

// From the title through the preloader into the game screen, by touch or click.
async function intoGame(page) {
  await touchOrClick(page, await waitFor(page, 'the play button', art('play_button')));
  await touchOrClick(page, await waitFor(page, 'the continue button', art('continue_button')));
  await waitFor(page, 'the answer buttons', art('answer_button'));
}

// The bank's entry of the question whose car is drawn.
async function questionShown(page, questions) {
  const car = await waitFor(page, 'the car picture', (e) => e.art === 'car' && e.ready);
  return questions[car.picture - 1];
}

// What a player taps next on what the last frame drew: the right name where the question waits
// for an answer (right), or the button or card that leads on (other); neither while it moves.
function nextStep(shown, questions) {
  const find = (test) => shown.find(test);
  const card = find((e) => e.overlay === 'interstitial');
  const car = find((e) => e.art === 'car' && e.ready);
  const right = car && find(text(questions[car.picture - 1].correctName));
  const other = card ? card.close
    : find(art('play_button')) || find(art('continue_button')) || find(art('got_it_button')) ||
      find(art('next_button')) || find(art('new_game_button'));
  if (!other && right && find(art('answer_button')) && !find(art('result_panel'))) return { right };
  return { other };
}

// The site to test and the folder for its shots, from the command line.
function folders() {
  return { site: path.resolve(process.argv[2] || path.join(ROOT, 'build-web/site')),
           shots: path.resolve(process.argv[3] || path.join(ROOT, 'build-web/shots')) };
}

// A test's checks: each printed as it is made; finish says how many failed and exits with it.
function checks() {
  let failures = 0;
  return {
    check(what, ok) {
      console.log((ok ? 'ok   ' : 'FAIL ') + what);
      if (!ok) failures += 1;
    },
    finish() {
      console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
      process.exit(failures ? 1 : 0);
    },
  };
}

// The bank's questions by number, with the right name of each.
function bank() {
  const rows = fs.readFileSync(path.join(ROOT, 'content/bank/questions.tsv'), 'utf8').trim().split('\n');
  const header = rows.shift().split('\t');
  return rows.map((row) => Object.fromEntries(row.split('\t').map((v, i) => [header[i], v])));
}

module.exports = { chromium, ENGINE, ROOT, CHROMIUM, PHONE, BROWSER_ARGS, serve, phone, drawn, waitFor, waitGone, art, text, touch, pointAt, touchOrClick, intoGame, questionShown, nextStep, folders, checks, bank };
