// Keeps the site for offline use: every file is stored at install, and answered from the store
// first; a new version of the site (a new VERSION here) replaces the store.
'use strict';
var VERSION = 'zarvento-1';
var FILES = ['./', 'index.html', 'page.js', 'page.css', 'zarvento.js', 'zarvento.wasm',
             'fonts/window.ttf', 'manifest.webmanifest', 'icons/icon.svg', 'icons/icon-192.png',
             'icons/icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== VERSION; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  // The address's #a=…&b=… never reaches here: the page is the same for every example.
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
