// Kills the whole browser (SIGKILL to its process group) at random instants while the game plays,
// and checks at each restart that the saved progress is intact and at least as new as the last
// write the page saw complete (the page prints each completed write). Then kills it at random
// instants of the 1200 ms after a right answer's tap, and checks at each restart that the saved
// progress is whole: as before the tap (its level, score and question) or as after the level
// step (the next level, the 400 points added), never the next question at the old level.
//   node tests/web/kill_trial.js build-web/site [KILLS] [WORKERS] [ANSWER_KILLS]
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const h = require('./harness');

const site = path.resolve(process.argv[2] || path.join(h.ROOT, 'build-web/site'));
const kills = Number(process.argv[3] || 200);
const workers = Number(process.argv[4] || 4);
const answerKills = Number(process.argv[5] || 80);
// The answer's window, 1200 ms of the game's clock, at the page's clock speed for this phase.
const ANSWER_SPEED = 2;
const WINDOW_MS = 1200;
const questions = h.bank();

function launch(profile) {
  return new Promise((resolve, reject) => {
    const child = spawn(h.CHROMIUM, ['--headless=new', ...h.BROWSER_ARGS, '--user-data-dir=' + profile,
                                     '--remote-debugging-port=0', '--window-size=390,844', 'about:blank'],
                        { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve({ child, ws: found[1] });
    });
    child.on('exit', () => reject(new Error('the browser stopped before it listened')));
  });
}

// A browser of its own on the profile, and its page.
async function openBrowser(profile) {
  const { child, ws } = await launch(profile);
  const browser = await chromium.connectOverCDP(ws);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  return { child, browser, page };
}

// Plays on as a player would, as fast as the game lets it, until the browser dies.
async function play(page) {
  for (;;) {
    const { right, other } = h.nextStep(await h.drawn(page), questions);
    const target = right || other;
    if (target) await page.mouse.click(target.x + target.w / 2, target.y + target.h / 2);
    await page.waitForTimeout(30);
  }
}

async function worker(index, share, report) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvella-kill-' + index + '-'));
  let lastComplete = 0;
  try {
    for (let round = 0; round <= share; ++round) {
      const { child, browser, page } = await openBrowser(profile);
      let damaged = '';
      page.on('console', (m) => {
        const text = m.text();
        const saved = text.match(/^zarvella saved zarvella generation (\d+)/);
        if (saved) lastComplete = Math.max(lastComplete, Number(saved[1]));
        if (text.includes('could not be used')) damaged = text;
      });
      await page.goto(report.url + '?test&debug&speed=20&noworker');
      await page.waitForFunction(() => window.zarvella && window.zarvella.probe.opened !== undefined);
      const opened = await page.evaluate(() => window.zarvella.probe.opened);
      await page.waitForTimeout(100);
      if (damaged) report.fail(`worker ${index} round ${round}: the record was damaged: ${damaged}`);
      if (opened < report.claimed[index]) {
        report.fail(`worker ${index} round ${round}: opened generation ${opened}, older than ${report.claimed[index]} seen complete`);
      }
      report.opened.push(opened - report.claimed[index]);
      report.newest = Math.max(report.newest || 0, opened);
      if (round === share) {
        await browser.close().catch(() => {});
        process.kill(-child.pid, 'SIGKILL');
        break;
      }
      play(page).catch(() => {});
      await new Promise((resolve) => setTimeout(resolve, 300 + Math.random() * 2500));
      process.kill(-child.pid, 'SIGKILL');
      await new Promise((resolve) => child.on('exit', resolve));
      // Every completion the dead browser printed has arrived by now: those writes must survive.
      await new Promise((resolve) => setTimeout(resolve, 50));
      report.claimed[index] = lastComplete;
      report.kills += 1;
      if (report.kills % 20 === 0) console.log(`${report.kills} of ${kills} kills`);
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The game's level, score and pending question once the title has loaded the saved progress.
async function savedState(page) {
  await page.waitForFunction(() => window.zarvella && window.zarvella.state() &&
                                    window.zarvella.state().screen === 'Titlescreen', null, { timeout: 20000 });
  return page.evaluate(() => window.zarvella.state());
}

const same = (a, b) => a.level === b.level && a.score === b.score && a.pending === b.pending;

async function answerWorker(index, share, report) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvella-answer-kill-' + index + '-'));
  let before = null;
  try {
    for (let round = 0; round <= share; ++round) {
      const { child, browser, page } = await openBrowser(profile);
      await page.goto(report.url + '?test&speed=' + ANSWER_SPEED + '&noworker');
      const restarted = await savedState(page);
      if (before) {
        const after = { level: before.level + 1, score: before.score + 400 };
        if (same(restarted, before)) {
          report.asBefore += 1;
        } else if (restarted.level === after.level && restarted.score === after.score &&
                   restarted.pending !== before.pending) {
          report.asAfter += 1;
        } else {
          report.fail(`answer worker ${index} round ${round}: killed ${before.killedMs} ms after a right tap at ` +
                      JSON.stringify(before) + ', the saved progress was ' + JSON.stringify(restarted));
        }
      }
      if (round === share) {
        await browser.close().catch(() => {});
        process.kill(-child.pid, 'SIGKILL');
        break;
      }
      const tap = (e) => page.mouse.click(e.x + e.w / 2, e.y + e.h / 2);
      await tap(await h.waitFor(page, 'the play button', h.art('play_button')));
      await tap(await h.waitFor(page, 'the continue button', h.art('continue_button')));
      await h.waitFor(page, 'the answer buttons', h.art('answer_button'));
      const tutorial = (await h.drawn(page)).find(h.art('got_it_button'));
      if (tutorial) {
        await tap(tutorial);
        await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
      }
      const car = await h.waitFor(page, 'the car', (e) => e.art === 'car' && e.ready);
      const right = await h.waitFor(page, 'the right name', h.text(questions[car.picture - 1].correctName));
      before = await page.evaluate(() => window.zarvella.state());
      // Spread over the window: each worker's rounds take their instants from successive slices.
      const killAt = ((round + Math.random()) / share) * WINDOW_MS;
      before.killedMs = Math.round(killAt);
      await tap(right);
      await new Promise((resolve) => setTimeout(resolve, killAt / ANSWER_SPEED));
      process.kill(-child.pid, 'SIGKILL');
      await new Promise((resolve) => child.on('exit', resolve));
      report.kills += 1;
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await h.serve(site);
  const failures = [];
  const report = {
    url: server.url, kills: 0, claimed: new Array(workers).fill(0), opened: [],
    fail: (line) => { failures.push(line); console.log('FAIL ' + line); },
  };
  // The kills shared out among the workers, each on a browser profile of its own.
  const run = async (count, work, phase) => {
    const shares = Array.from({ length: workers }, (_, i) => Math.floor(count / workers) + (i < count % workers ? 1 : 0));
    try {
      await Promise.all(shares.map((share, i) => work(i, share, phase)));
    } catch (error) {
      failures.push(error.message);
    }
  };
  let started = Date.now();
  await run(kills, worker, report);
  const ahead = report.opened.filter((d) => d > 0).length;
  console.log(`${report.kills} kills in ${((Date.now() - started) / 1000).toFixed(0)} s; every restart found an intact ` +
              `record at least as new as the last write seen complete` + (failures.length ? ' EXCEPT ' + failures.length : '') +
              `; ${ahead} restarts found a newer one (writes complete before the page could report them); newest generation ${report.newest}`);

  const answers = { url: report.url, kills: 0, asBefore: 0, asAfter: 0, fail: report.fail };
  started = Date.now();
  await run(answerKills, answerWorker, answers);
  server.stop();
  const wrong = answers.kills - answers.asBefore - answers.asAfter;
  console.log(`${answers.kills} kills in the ${WINDOW_MS} ms after a right tap, in ${((Date.now() - started) / 1000).toFixed(0)} s: ` +
              `${answers.asBefore} left the progress as before the tap, ${answers.asAfter} as after the level step, ${wrong} anything else`);
  process.exit(failures.length || !answers.asBefore || !answers.asAfter ? 1 : 0);
}

main();
