// The page's service worker: it keeps the game for playing offline and gives what it serves the two
// isolation headers, so that the variant with threads runs on a host that cannot send them.
//
// Every file of a build but index.html has its content's hash in its name, so a build is the page plus the
// files it names. The page tells the worker, once the game runs, which build it is and which files it
// has; the worker then keeps that page and those files in a cache of the build's own
// ("rollway-build-ID"), and only once all of them are in it makes it the current build and drops the older
// ones. The page is asked from the network first, so that a new build is picked up on the next start
// (its page names only its own files); offline, or when the network does not answer in time, the current
// build's page is served. A build is never mixed with another.
"use strict";

const PREFIX = "rollway-build-";
const META = "rollway-meta";
const CURRENT = "current-build";
// How long a start waits for the network's page before it plays the kept one.
const NETWORK_PAGE_MS = 4000;
const ISOLATION = { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
                    "Cross-Origin-Resource-Policy": "same-origin" };

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// A copy of a response with the isolation headers added.
function isolated(response) {
  if (!response || response.type === "opaque" || response.status === 0) return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATION)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

async function currentBuild() {
  const meta = await caches.open(META);
  const kept = await meta.match(CURRENT);
  return kept ? kept.text() : "";
}

// The page of the current build, for a start without the network.
async function keptPage(request) {
  const id = await currentBuild();
  if (!id) return undefined;
  const cache = await caches.open(PREFIX + id);
  return (await cache.match(new URL(request.url).pathname, { ignoreSearch: true })) ||
         (await cache.match("page"));
}

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no answer in time")), ms);
    promise.then((value) => { clearTimeout(timer); resolve(value); }, (e) => { clearTimeout(timer); reject(e); });
  });
}

async function page(request) {
  try {
    const response = await withTimeout(fetch(request, { cache: "no-cache" }), NETWORK_PAGE_MS);
    if (response.ok) return isolated(response);
    return (await keptPage(request)) ? isolated(await keptPage(request)) : isolated(response);
  } catch (e) {
    const kept = await keptPage(request);
    if (kept) return isolated(kept);
    throw e;
  }
}

async function file(request) {
  const cached = await caches.match(request, { ignoreSearch: false });
  return isolated(cached || await fetch(request));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});

// Keeps a build: its page (as the network has it now, and only if it still is that build) and its files;
// then it becomes the current build and the others go. A build left half kept is never current.
async function keep(id, pagePath, files) {
  const name = PREFIX + id;
  const cache = await caches.open(name);
  for (const url of files) {
    if (!(await cache.match(url))) await cache.add(url);
  }
  if (!(await cache.match("page"))) {
    const response = await fetch(pagePath, { cache: "no-cache" });
    const text = await response.clone().text();
    // A newer build deployed meanwhile: this one is not kept; the next start keeps that one.
    if (!response.ok || !text.includes(`data-build="${id}"`)) return false;
    await cache.put("page", response.clone());
    await cache.put(pagePath, response);
  }
  const meta = await caches.open(META);
  await meta.put(CURRENT, new Response(id));
  for (const other of await caches.keys()) {
    if (other.startsWith(PREFIX) && other !== name) await caches.delete(other);
  }
  return true;
}

self.addEventListener("message", (event) => {
  const data = event.data || {};
  if (!data.keep || !Array.isArray(data.files)) return;
  const source = event.source;
  event.waitUntil(keep(String(data.keep), String(data.page || "./"), data.files.map(String)).then(
    (kept) => { if (kept && source) source.postMessage({ kept: data.keep }); },
    (e) => console.warn(`rollway: the build was not kept for offline play (${e})`)));
});
