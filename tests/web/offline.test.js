// SPDX-License-Identifier: MIT
// The offline copy: once the page has been opened, the game starts again with the network
// gone, closed page included; a new build of the site replaces the copy whole.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { GamePage, launch, site } = require('./lib/game.js');
const { serve } = require('./lib/server.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// The list the site was put together with, as its worker reads it.
function siteList(dir) {
    const self = {};
    new Function('self', fs.readFileSync(path.join(dir, 'site-version.js'), 'utf8'))(self);
    return self.KRONSEL_SITE;
}

// Waits until the worker controls the page and its copy, the only one left, holds files of
// this build.
async function copied(g, version) {
    await g.page.evaluate(() => navigator.serviceWorker.ready);
    for (let i = 0; i < 200; ++i) {
        const state = await g.page.evaluate(async v => ({
            controlled: !!navigator.serviceWorker.controller,
            names: await caches.keys(),
            files: (await caches.has('kronsel-' + v)) ? (await (await caches.open('kronsel-' + v)).keys()).length : 0,
        }), version);
        if (state.controlled && state.files > 0 && state.names.length === 1)
            return state;
        await new Promise(r => setTimeout(r, 50));
    }
    throw new Error('the offline copy was never made');
}

test('opened once, the game starts again with no network, and its closed page too', async () => {
    const { version, files } = siteList(site());
    const g = await GamePage.start(browser);
    try {
        await g.ready();
        const state = await copied(g, version);
        assert.deepEqual(state.names, ['kronsel-' + version]);
        assert.equal(state.files, files.length);
        await g.context.setOffline(true);
        const before = g.server.requests.length;
        await g.page.reload();
        await g.ready();
        assert.equal(g.server.requests.length, before, 'the offline page reached the server');
        // Played offline: a start and a move.
        await g.click('main', 'BitBtn2');
        await g.move('13');
        await g.page.goto(g.server.url + 'closed.html');
        assert.equal(await g.page.textContent('h1'), 'Игра «Кронсель» закрыта');
        await Promise.all([g.page.waitForURL(g.server.url), g.page.click('text=Играть снова')]);
        await g.ready();
        assert.deepEqual(g.errors.filter(e => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});

test('a new build of the site replaces the offline copy whole', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kronsel-site-'));
    fs.cpSync(site(), dir, { recursive: true });
    const server = await serve(dir);
    const g = await GamePage.start(browser, { server, goto: false });
    try {
        await g.page.goto(server.url);
        await g.ready();
        const old = siteList(dir).version;
        await copied(g, old);
        // The next build: the game's script changed by one comment, the page put around it
        // again as the build does.
        fs.appendFileSync(path.join(dir, 'kronsel.js'), '\n// the next build\n');
        execFileSync(path.join(__dirname, '..', '..', 'scripts', 'web-page'), [dir], { stdio: 'ignore' });
        const next = siteList(dir).version;
        assert.notEqual(next, old);
        await g.page.reload();
        await g.ready();
        const state = await copied(g, next);
        assert.deepEqual(state.names, ['kronsel-' + next]);
        const script = await g.page.evaluate(async v => (await (await caches.open('kronsel-' + v)).match('kronsel.js')).text(), next);
        assert.ok(script.endsWith('// the next build\n'));
        await g.context.setOffline(true);
        await g.page.reload();
        await g.ready();
        assert.ok((await g.page.evaluate(async () => (await fetch('kronsel.js')).text())).endsWith('// the next build\n'));
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
