// Keeps the game's files so that a second visit plays offline. The cache name changes with every
// build (the staging step fills it in), so a new build replaces the old copy.
const CACHE = 'jaywalk-@JAYWALK_CACHE_VERSION@';
const FILES = ['./', 'index.html', 'access.js', 'page.js', 'jaywalk.js', 'jaywalk.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'notices.txt'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Cache first: the page's query options do not change which file it is.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
