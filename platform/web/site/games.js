// The page's side of the games services: the addresses the game opens (more games, the like and
// share buttons), and the requests of the game's client of the score service. The leaderboards
// themselves are kept by the game and shown on the stage's card.

const scoresMeta = document.querySelector('meta[name="zarvella-scores"]');

// The score service: requests the game's client sends, answered between frames (the game takes
// the answers one by one at its next frame).
const scores = {
  address: scoresMeta ? scoresMeta.content : '',
  answers: [],
  none: { id: 0, status: 0, retryAfter: 0, body: '' },
  first() { return this.answers[0] || this.none; },
  take() { return this.answers.shift() || this.none; },
  // No answer within ten seconds counts as none: the game sends the same submission again.
  send(id, method, path, body) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), 10000);
    const init = { method, signal: controller.signal, cache: 'no-store', credentials: 'omit' };
    if (method === 'POST') Object.assign(init, { body, headers: { 'Content-Type': 'application/json' } });
    fetch(this.address + path, init)
      .then((r) => r.text().then((text) => ({ status: r.status, body: text,
                                              retryAfter: Number(r.headers.get('Retry-After')) || 0 })))
      .catch(() => ({ status: 0, body: '', retryAfter: 0 }))
      .then((answer) => {
        clearTimeout(timer);
        answer.id = id;
        this.answers.push(answer);
      });
  },
};

export const games = {
  scores,
  openAddress(address) { window.open(address, '_blank', 'noopener,noreferrer'); },
};
