// Keeps the whole site in one cache named for its build, so that the game plays with no network
// after its first visit. A new build fills its own cache and then waits: a page started on the
// old build keeps being served the old build's files until it is gone, so that no page ever runs
// on a mix of the two; at the next start the new build takes over and drops the older caches.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'zarvella-' + VERSION;

self.addEventListener('install', (event) => {
  // Asked of the server afresh, never of the browser's own cache, which may hold the old build.
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

// A page whose game has quit fetches nothing more of its build: it may hand over at once.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zarvella-') && n !== CACHE)
                                     .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
