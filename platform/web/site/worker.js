// The service worker that keeps the site for play with no network, and playing again on the
// newest build it holds.
import { log } from './log.js';

export function registerWorker() {
  if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('noworker')) {
    navigator.serviceWorker.register('sw.js').catch((e) => log.line('no offline copy: ' + e.message));
  }
}

// Playing again starts the newest build: one the service worker holds ready takes over first.
export function playAgain() {
  const worker = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
  const reload = () => location.reload();
  if (!worker || !worker.controller) return reload();
  worker.getRegistration().then((registration) => {
    if (!registration || !registration.waiting) return reload();
    worker.addEventListener('controllerchange', reload, { once: true });
    registration.waiting.postMessage('take over');
  }).catch(reload);
}
