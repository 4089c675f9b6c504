// The game's service worker, written for each build (web/pack_site.py fills in the version and
// the files). The first visit caches the whole site; later visits, online or not, start from that
// cache. Every file but the page itself is named by its content, so a page only ever asks for the
// files of its own build: two builds' files never mix. The page is asked of the network first, so
// the visit after a new build shows it; offline, the cached page of this build answers.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "dressup-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // The page has put in the packs it fetched; the rest the browser's cache mostly gives (the
      // module and its script never change under their names, the server says so).
      .then((cache) => Promise.all(FILES.map((f) => cache.match(f).then((hit) => hit || cache.add(f)))))
      .then(() => self.skipWaiting()));
});

// Taking over replaces the caches of every earlier build.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("dressup-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetch(request, {cache: "no-store"}).catch(() =>
        caches.match("./", {cacheName: CACHE, ignoreSearch: true}).then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: CACHE}).then((hit) => hit || fetch(request)));
});
