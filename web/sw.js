'use strict';
// Keeps every file of the page after the first visit, so that the game starts
// with no network at all. The cache is named after the files' contents: a new
// build replaces it whole, and the old one is dropped once the new is ready.
const CACHE = 'ponorika-@PAGE_HASH@';
const FILES = [@PAGE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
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
// the network, falling back to the page itself.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
