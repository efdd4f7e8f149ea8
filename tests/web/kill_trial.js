// Kills the whole browser (SIGKILL to its process group) at random instants while the game plays,
// and checks at each restart that the saved progress is intact and at least as new as the last
// write the page saw complete (the page prints each completed write).
//   node tests/web/kill_trial.js build-web/site [KILLS] [WORKERS]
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

// Plays on as a player would, as fast as the game lets it, until the browser dies.
async function play(page) {
  for (;;) {
    const shown = await h.drawn(page);
    const find = (test) => shown.find(test);
    const car = find((e) => e.art === 'car' && e.ready);
    const right = car && find(h.text(questions[car.picture - 1].correctName));
    const card = find((e) => e.overlay === 'interstitial');
    const target = card ? card.close
      : find(h.art('play_button')) || find(h.art('continue_button')) || find(h.art('got_it_button')) ||
        find(h.art('next_button')) || find(h.art('new_game_button')) || (find(h.art('answer_button')) && right);
    if (target) await page.mouse.click(target.x + target.w / 2, target.y + target.h / 2);
    await page.waitForTimeout(30);
  }
}

async function worker(index, share, report) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvella-kill-' + index + '-'));
  let lastComplete = 0;
  try {
    for (let round = 0; round <= share; ++round) {
      const { child, ws } = await launch(profile);
      const browser = await chromium.connectOverCDP(ws);
      const context = browser.contexts()[0];
      const page = context.pages()[0] || (await context.newPage());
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

async function main() {
  const server = await h.serve(site);
  const failures = [];
  const report = {
    url: server.url, kills: 0, claimed: new Array(workers).fill(0), opened: [],
    fail: (line) => { failures.push(line); console.log('FAIL ' + line); },
  };
  const started = Date.now();
  const shares = Array.from({ length: workers }, (_, i) => Math.floor(kills / workers) + (i < kills % workers ? 1 : 0));
  try {
    await Promise.all(shares.map((share, i) => worker(i, share, report)));
  } catch (error) {
    failures.push(error.message);
  } finally {
    server.stop();
  }
  const ahead = report.opened.filter((d) => d > 0).length;
  console.log(`${report.kills} kills in ${((Date.now() - started) / 1000).toFixed(0)} s; every restart found an intact ` +
              `record at least as new as the last write seen complete` + (failures.length ? ' EXCEPT ' + failures.length : '') +
              `; ${ahead} restarts found a newer one (writes complete before the page could report them); newest generation ${report.newest}`);
  process.exit(failures.length ? 1 : 0);
}

main();
