// SPDX-License-Identifier: MIT
// The page around the game: Russian, titled, with the game's icon, its own files only, a
// loading message that follows the download, and plain words where the game cannot run.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { GamePage, launch, site } = require('./lib/game.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// The width and height a PNG says it has.
function pngSize(bytes) {
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page is Russian, titled, with the icon, asks only its own server, and nothing fails', async () => {
    const g = await GamePage.start(browser);
    const foreign = [];
    g.page.on('request', r => {
        const url = new URL(r.url());
        if (url.protocol !== 'data:' && url.protocol !== 'blob:' && url.origin !== new URL(g.server.url).origin)
            foreign.push(r.url());
    });
    const failed = [];
    g.page.on('requestfailed', r => failed.push(r.url() + ' ' + r.failure().errorText));
    try {
        await g.ready();
        const page = await g.page.evaluate(() => ({
            lang: document.documentElement.lang,
            title: document.title,
            icons: [...document.querySelectorAll('link[rel~=icon]')].map(l => l.href),
            manifest: document.querySelector('link[rel=manifest]').href,
            csp: document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
        }));
        assert.equal(page.lang, 'ru');
        assert.equal(page.title, 'Логическая игра "Кронсель"');
        // The icon is the game's own, drawn from the packaging's picture.
        const svg = fs.readFileSync(path.join(__dirname, '..', '..', 'packaging', 'icons', 'kronsel.svg'));
        const icon = await g.page.evaluate(async url => [...new Uint8Array(await (await fetch(url)).arrayBuffer())],
                                           page.icons.find(u => u.endsWith('.svg')));
        assert.deepEqual(Buffer.from(icon), svg);
        for (const url of [...page.icons, page.manifest]) {
            const status = await g.page.evaluate(async u => (await fetch(u)).status, url);
            assert.equal(status, 200, url);
        }
        // The policy lets in nothing but the site's own files, and no script from a string.
        const policy = Object.fromEntries(page.csp.split(';').map(d => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
        assert.deepEqual(policy['default-src'], ["'self'"]);
        assert.deepEqual(policy['script-src'], ["'self'", "'wasm-unsafe-eval'"]);
        for (const [directive, sources] of Object.entries(policy))
            for (const source of sources)
                assert.ok(/^'(self|none|wasm-unsafe-eval|sha256-[A-Za-z0-9+/=]+)'$|^(data|blob):$/.test(source),
                          directive + ' allows ' + source);
        // A game's first move, so that the game has really run.
        await g.click('main', 'BitBtn1');
        await g.move('13');
        assert.deepEqual(foreign, []);
        assert.deepEqual(failed, []);
        assert.deepEqual(await g.server.failed(), []);
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});

test('while the game loads, a Russian message and a bar that follows the download', async () => {
    const g = await GamePage.start(browser, { serverOptions: { slowWasm: 3000 }, goto: false });
    try {
        await g.page.goto(g.server.url, { waitUntil: 'domcontentloaded' });
        const seen = [];
        for (let i = 0; i < 400; ++i) {
            const s = await g.page.evaluate(() => ({
                shown: !document.getElementById('loading').hidden,
                text: document.getElementById('loading-text').textContent,
                value: document.getElementById('loading-bar').value,
                determinate: document.getElementById('loading-bar').hasAttribute('value'),
            }));
            if (!s.shown && seen.length)
                break;
            if (s.shown)
                seen.push(s);
            await new Promise(r => setTimeout(r, 25));
        }
        assert.ok(seen.length > 5, 'the loading message was shown ' + seen.length + ' times');
        assert.match(seen[0].text, /^Игра загружается…/);
        const values = seen.filter(s => s.determinate).map(s => s.value);
        assert.ok(values.some(v => v > 0.1 && v < 0.9), 'the bar stood between: ' + values);
        for (let i = 1; i < values.length; ++i)
            assert.ok(values[i] >= values[i - 1], 'the bar went back: ' + values);
        assert.ok(seen.some(s => /^Игра загружается… \d+,\d из \d+,\d МБ$/.test(s.text)), seen.map(s => s.text).join('; '));
        await g.ready();
        assert.equal(await g.page.evaluate(() => document.getElementById('loading').hidden), true);
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});

test('a browser without WebAssembly is told so in Russian, and loads nothing more', async () => {
    const g = await GamePage.start(browser, { goto: false });
    try {
        await g.context.addInitScript(() => { delete globalThis.WebAssembly; });
        await g.page.goto(g.server.url);
        await g.page.waitForSelector('#unsupported:not([hidden])');
        const text = await g.page.innerText('#unsupported');
        assert.match(text, /не умеет запускать WebAssembly/);
        assert.equal(await g.page.isVisible('#loading'), false);
        assert.ok(!g.server.requests.some(r => /kronsel\.(wasm|js)$/.test(r.path)), 'the game was fetched');
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});

test('with JavaScript off the page says, in Russian, that it needs it', async () => {
    const g = await GamePage.start(browser, { context: { javaScriptEnabled: false } });
    try {
        const text = await g.page.innerText('body');
        assert.match(text, /Для игры нужен JavaScript, а в этом браузере он выключен/);
        assert.doesNotMatch(text, /загружается/);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});

test('the web app manifest: Russian names, the icons at their sizes, installable', async () => {
    const { serve } = require('./lib/server.js');
    const { launchWithProfile } = require('./lib/browser.js');
    const server = await serve(site());
    const profile = await launchWithProfile();
    try {
        const page = profile.context.pages()[0] || await profile.context.newPage();
        await page.goto(server.url);
        const manifest = JSON.parse(fs.readFileSync(path.join(site(), 'manifest.webmanifest'), 'utf8'));
        assert.equal(manifest.lang, 'ru');
        assert.equal(manifest.short_name, 'Кронсель');
        assert.match(manifest.name, /Кронсель/);
        assert.equal(new URL(manifest.start_url, server.url).href, server.url);
        for (const icon of manifest.icons) {
            const file = fs.readFileSync(path.join(site(), icon.src));
            if (icon.type === 'image/png')
                assert.deepEqual(pngSize(file).join('x'), icon.sizes, icon.src);
        }
        // What Chromium itself says stands in the way of installing the page, once its
        // offline copy is in place.
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await profile.context.newCDPSession(page);
        const { errors } = await cdp.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
    } finally {
        await profile.close();
        await server.close();
    }
});

test('a browser that cannot compile while it downloads still starts the game', async () => {
    const g = await GamePage.start(browser, { goto: false });
    try {
        await g.context.addInitScript(() => { delete WebAssembly.compileStreaming; });
        await g.page.goto(g.server.url);
        await g.ready();
        assert.equal(await g.page.evaluate(() => typeof WebAssembly.compileStreaming), 'undefined');
        await g.click('main', 'BitBtn1');
        await g.move('13');
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});
