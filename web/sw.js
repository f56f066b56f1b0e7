// SPDX-License-Identifier: MIT
// The offline copy of the game: every file of the site, cached under the site's version, so
// that the game starts again with no network, and a new build replaces the old copy whole.
'use strict';

// site-version.js, written when the site is put together, sets self.KRONSEL_SITE to
// { version, files }: a hash over all the files and their names.
importScripts('site-version.js');

const site = self.KRONSEL_SITE;
const prefix = 'kronsel-';
const current = prefix + site.version;

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const cache = await caches.open(current);
        // Each file asked of the server again (an unchanged one costs a short answer): the
        // files of this very build.
        await cache.addAll(site.files.map(file => new Request(file, { cache: 'no-cache' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(prefix) && name !== current)
                await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith((async () => {
        const cache = await caches.open(current);
        const cached = await cache.match(request, { ignoreSearch: true });
        if (cached)
            return cached;
        try {
            return await fetch(request);
        } catch (error) {
            // Offline, at an address of the site not in the copy: the game's page.
            const page = request.mode === 'navigate' ? await cache.match('./') : undefined;
            return page || Response.error();
        }
    })());
});
