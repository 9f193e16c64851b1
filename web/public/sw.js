// Works the page offline: on install every file of the build (precache.json, written by the
// build) goes into a cache named after that list; requests are answered from it first.
const CACHE_PREFIX = 'zarvel-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const response = await fetch('precache.json', { cache: 'no-store' });
    const list = await response.json();
    const name = CACHE_PREFIX + (await digest(JSON.stringify(list)));
    filled = name;
    const cache = await caches.open(name);
    await cache.addAll(list);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    const newest = await newestCache();
    await Promise.all(names.filter((n) => n.startsWith(CACHE_PREFIX) && n !== newest).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith((async () => {
    // The page itself with any query: the one cached page.
    const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html')
      ? new URL('./', location.href).href : event.request;
    const cached = await caches.match(key, { ignoreSearch: key !== event.request });
    if (cached) return cached;
    return fetch(event.request);
  })());
});

async function digest(text) {
  const bytes = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(bytes).slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The cache this worker filled: the last one created.
let filled = '';
async function newestCache() {
  if (filled) return filled;
  const names = (await caches.keys()).filter((n) => n.startsWith(CACHE_PREFIX));
  filled = names[names.length - 1] || '';
  return filled;
}
