// Keeps the game playable offline: the page, the program and its data are kept in a cache at
// the first visit and answered from it from then on. `make web` writes the build's own mark
// into the cache's name, so a new build replaces the old copy. Requests to other origins (the
// maker's server) always go to the network: offline they fail, and the game behaves as it
// does with no network.
'use strict';

var CACHE = 'tiffinora-@TIFFINORA_BUILD@';
var FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.png',
             'tiffinora.js', 'tiffinora.wasm', 'tiffinora.data'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tiffinora-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page's address carries the script and the settings: any of them is the one page.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
