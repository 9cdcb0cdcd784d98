// Keeps one build of the game for offline play. The site step fills in VERSION (a hash of every
// file below) and FILES; a build with other files has another VERSION, so the browser installs
// it on the next visit and it replaces the cache of the old one.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'immune-run-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('immune-run-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's files come from the cache (the page whatever its query); anything else from the
// network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: event.request.mode === 'navigate' }))
    .then((hit) => hit || fetch(event.request)));
});
