// The browser's client of the score service, against the real service: a copy of the site pointed
// at a service of the test's own (a scratch SQLite file, a free port). The service down, a right
// answer's scores wait in the outbox in IndexedDB and the leaderboards say they are offline; the
// page reloaded, still offline, keeps them; the service started, they arrive, each counted once;
// the leaderboards then show the player's own rank on both views of both boards, a tap turning the
// page and the close button ending them.
//   node tests/web/scores_test.js build-web/site build-web/shots [zarvella-scores]
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const { site, shots } = h.folders();
const binary = path.resolve(process.argv[4] || path.join(h.ROOT, 'build/bin/zarvella-scores'));
const questions = h.bank();
const { check, finish } = h.checks();

// The service on the port given (0: a free one); resolves to { address, stop }.
function service(port, scratch) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['--port', String(port), '--db', path.join(scratch, 'scores.db'), '--threads', '16'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: { ...process.env, ZARVELLA_SCORES_SECRET: 'the browser test\'s secret, long enough to sign' },
    });
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/127\.0\.0\.1:(\d+)/);
      if (found) resolve({ address: found[0], port: Number(found[1]), stop: () => new Promise((r) => { child.on('exit', r); child.kill('SIGTERM'); }) });
    });
    child.on('exit', (code) => reject(new Error('the service stopped: ' + code)));
  });
}

// The value the page keeps under a name, as text (the frame's 20 bytes of header left out).
function kept(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open('zarvella', 1);
    open.onsuccess = () => {
      const get = open.result.transaction('stores').objectStore('stores').get(name);
      get.onsuccess = () => { resolve(get.result ? new TextDecoder().decode(get.result.slice(20)) : ''); open.result.close(); };
    };
  }), name);
}
const waitingScores = (text) => text.split('\n').filter((l) => l.startsWith('score\t')).length;

async function waitUntil(what, test, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    if (await test()) return true;
    if (Date.now() > until) throw new Error('not within ' + timeoutMs + ' ms: ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const card = (page) => h.waitFor(page, 'the leaderboards', (e) => e.overlay === 'leaderboards');

async function openBoards(page) {
  await h.touch(page, await h.waitFor(page, 'the leaderboards button', h.art('leaderboard_button')));
  return card(page);
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvella-scores-test-'));
  // A free port for the service, learnt from a first start; the game meets it down at first.
  const first = await service(0, scratch);
  await first.stop();
  const copy = path.join(scratch, 'site');
  fs.cpSync(site, copy, { recursive: true });
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(/<meta name="zarvella-scores" content="[^"]*">/,
                                                               `<meta name="zarvella-scores" content="${first.address}">`));
  const server = await h.serve(copy);
  const { browser, context } = await h.phone();
  const page = await context.newPage();
  // Firefox reports each request that met no service as an error of the page: that is the
  // outbox's to send again, not a fault of the page's script.
  page.on('pageerror', (e) => /CORS request did not succeed/.test(e.message) || check('no script error: ' + e.message, false));
  let running = null;
  try {
    await page.goto(server.url + '?test&speed=4');
    await h.intoGame(page);
    await h.touch(page, await h.waitFor(page, 'the tutorial', h.art('got_it_button')));
    await h.waitGone(page, 'the tutorial', h.art('got_it_button'));
    const car = await h.waitFor(page, 'the car picture', (e) => e.art === 'car' && e.ready);
    await h.touch(page, await h.waitFor(page, 'the right name', h.text(questions[car.picture - 1].correctName)));
    await h.waitFor(page, 'the result panel', h.art('result_panel'));
    await waitUntil('the streak and the total in the outbox', async () => waitingScores(await kept(page, 'zarvella-scores')) === 2, 10000);
    check('with the service down, the streak and the total wait in the outbox in IndexedDB', true);
    await h.touch(page, await h.waitFor(page, 'the next button', h.art('next_button')));
    await h.waitGone(page, 'the result panel', h.art('result_panel'));
    const offline = await openBoards(page);
    check('the leaderboards say they are offline and show the device\'s own bests (' + offline.text.split('\n')[0] + ')',
          offline.text.includes('OFFLINE') && offline.text.includes('Longest streak\n1') && offline.text.includes('Total score\n400'));
    await page.screenshot({ path: path.join(shots, 'web-leaderboards-offline.png') });
    await h.touch(page, offline.card);
    await h.waitGone(page, 'the leaderboards', (e) => e.overlay === 'leaderboards');

    // The page reloaded while offline keeps its outbox; the service comes up and it drains.
    await page.reload();
    await h.waitFor(page, 'the play button', h.art('play_button'));
    check('after a reload the two scores still wait', waitingScores(await kept(page, 'zarvella-scores')) === 2);
    running = await service(first.port, scratch);
    await waitUntil('the outbox empty', async () => waitingScores(await kept(page, 'zarvella-scores')) === 0, 60000);
    check('with the service up, the outbox drains', true);
    const player = (await kept(page, 'zarvella-scores')).split('\n').find((l) => l.startsWith('player\t')).split('\t');
    const top = async (board) => (await (await fetch(running.address + '/v1/boards/' + board + '/top')).json()).entries;
    const streak = await top('zarvella-streak'), total = await top('zarvella-total-score');
    check('the service has the player\'s streak 1 and total 400 (' + JSON.stringify([streak, total].map((e) => e.map((x) => x.value))) + ')',
          streak.length === 1 && streak[0].value === 1 && streak[0].player === player[1] &&
          total.length === 1 && total[0].value === 400 && total[0].player === player[1]);

    // Fourteen other players with a streak of 2 stand above the player's 1.
    const post = (route, body) => fetch(running.address + route, { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                                   body: JSON.stringify(body) }).then((r) => r.json());
    for (let i = 0; i < 14; ++i) {
      const other = await post('/v1/players', {});
      for (const value of [1, 2]) {
        await post('/v1/scores', { player: other.player, token: other.token, board: 'zarvella-streak', value, submission: 'other-' + i + '-' + value });
      }
    }
    await h.intoGame(page);
    const online = await openBoards(page);
    const streakBoard = await h.waitFor(page, 'the streak board', (e) => e.overlay === 'leaderboards' &&
                                        e.text.includes('▶ 15.  ' + player[3] + '   1 ◀'), 10000);
    const lines = streakBoard.text.split('\n');
    check('online, the streak board shows its top ten, then the player 15th by the name the service gave (' + player[3] +
          ') between its neighbours', lines.filter((l) => / {3}2$/.test(l)).length === 12 && lines.includes('···') &&
          streakBoard.text.includes('You are ' + player[3] + ', number 15.'));
    await page.screenshot({ path: path.join(shots, 'web-leaderboards-online.png') });
    await h.touch(page, online.card);
    await h.waitFor(page, 'this week\'s streak board', (e) => e.overlay === 'leaderboards' && e.text.includes('THIS WEEK'), 5000);
    await h.touch(page, online.card);
    const totals = await h.waitFor(page, 'the total board with the player\'s 400', (e) => e.overlay === 'leaderboards' &&
                                   e.text.includes('Total score\nALL TIME') && e.text.includes('   400 ◀'), 5000);
    check('a tap turns to this week\'s board, then to the total\'s, with the player\'s 400', !!totals);
    await h.touch(page, totals.close);
    await h.waitGone(page, 'the leaderboards', (e) => e.overlay === 'leaderboards');
    check('the close button ends the leaderboards', true);
    await running.stop();
    running = null;
    const counted = require('child_process').execFileSync('/usr/bin/python3', ['-c',
      'import sqlite3,sys; d=sqlite3.connect(sys.argv[1]); p=(sys.argv[2],); ' +
      'print(d.execute("select right_answers from players where id=?", p).fetchone()[0], d.execute("select count(*) from seen where player=?", p).fetchone()[0])',
      path.join(scratch, 'scores.db'), player[1]]).toString().trim();
    check('the service counted the player\'s one right answer and two submissions (' + counted + ')', counted === '1 2');
  } catch (error) {
    check(error.message, false);
    await page.screenshot({ path: path.join(shots, 'web-failure-scores.png') }).catch(() => {});
  } finally {
    await browser.close();
    server.stop();
    if (running) await running.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  finish();
}

main();
