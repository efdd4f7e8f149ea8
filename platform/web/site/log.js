// The page's debug log and its start's timeline, which every part of the page writes to.

const params = new URLSearchParams(location.search);
// The debug log reaches the console only with ?debug, as the desktop's needs --debug: its lines
// tell the question order, which would give the answers away. The benchmark's ?quiet keeps it in
// the page even then, away from the attached inspector.
const debug = params.has('debug') && !params.has('quiet');
// The start's steps are marked on the page's timeline for the page bench (opened with ?test).
const timeline = params.has('test');

export const log = {
  debug,
  line(text) {
    if (debug) console.log('zarvella: ' + text);
  },
};

export function traced(what) {
  if (timeline) performance.mark('zarvella: ' + what);
}
