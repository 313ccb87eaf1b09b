'use strict';
// Keeps every file of the page after the first visit, so that the game starts
// with no network at all. The cache is named after the build: a new build
// fills a cache of its own, straight from the server, and takes over once a
// page that runs tells it to, or when no page is open; the old cache is
// dropped then.
const BUILD = '@PAGE_BUILD@';
const CACHE = 'ponorika-' + BUILD;
const FILES = [@PAGE_FILES@];

// What the page put in the cache as it loaded is kept; the rest is asked of
// the server itself, past the browser's cache, which a host's max-age would
// otherwise let answer with the last build's files. The program's files are
// asked for by the address the page loads them from, with the build's name,
// so that what the page has just fetched is only confirmed, not sent again.
const PROGRAM_FILES = ['./ponorika.js', './ponorika.wasm'];
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return cache.match(file).then(function (kept) {
        if (kept)
          return;
        const address = PROGRAM_FILES.includes(file) ? file + '?build=' + BUILD : file;
        return fetch(new Request(address, {cache: 'no-cache'})).then(function (response) {
          if (!response.ok)
            throw new Error(file + ': ' + response.status);
          return cache.put(file, response);
        });
      });
    }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over')
    self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('ponorika-') && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// Kept files first; anything else, such as a query the address carries, from
// the network, falling back to the page itself. The program's files carry
// the build they belong to: another build's are no longer here, and a page
// that asks for them is told so rather than given this build's.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  const build = new URL(event.request.url).searchParams.get('build');
  if (build !== null && build !== BUILD) {
    event.respondWith(new Response('', {status: 409, statusText: 'Another build'}));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
