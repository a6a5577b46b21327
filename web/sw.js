// Keeps the app's files for offline use: they are cached when the worker installs and served
// from the cache first. (A poster of the first screen is asked for only on a visit that no worker
// serves.) The build names the cache after the files' contents, so a new build
// installs beside the old one and the old cache is dropped when the new worker takes over.
'use strict';

const CACHE = 'guide-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((names) =>
      Promise.all(names.filter((name) => name.startsWith('guide-') && name !== CACHE)
        .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
