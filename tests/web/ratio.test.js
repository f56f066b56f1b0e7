// SPDX-License-Identifier: MIT
// The screen's pixel ratio changing under a running game (a pinch, a phone turned, the page
// zoomed): every window is drawn again whole and sharp, pixel for pixel as a page opened at
// that ratio draws it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { GamePage, launch, Phone: phone, PhoneSideways: sideways, Titles, withGamePage } = require('./lib/game.js');
const { decodePng } = require('./lib/images.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// What a window's canvas holds, as Qt drew it: its size in device pixels and its pixels.
async function canvasOf(g, which) {
    const got = await g.page.evaluate(title => {
        const root = document.querySelector('#qt-shadow-container').shadowRoot;
        const w = [...root.querySelectorAll('.qt-window')].find(x => (x.querySelector('.window-name') || {}).textContent === title);
        const canvas = w.querySelector('canvas');
        return { width: canvas.width, height: canvas.height, png: canvas.toDataURL('image/png') };
    }, Titles[which]);
    const image = decodePng(Buffer.from(got.png.split(',')[1], 'base64'));
    return { width: got.width, height: got.height, pixels: image.pixels };
}

// The main window as it starts and the picture of the starting board beside or below it.
async function showPicture(g) {
    await g.press('F2');
    await g.waitForWindow('picture');
    await g.settle();
}

async function startWithPicture(context) {
    const g = await GamePage.start(browser, { context });
    await g.ready();
    await showPicture(g);
    return g;
}

async function sameAsOpenedThere(g, context) {
    const there = await startWithPicture(context);
    try {
        const ratio = await there.page.evaluate(() => devicePixelRatio * Math.min(visualViewport.scale, 1));
        for (const which of ['main', 'picture']) {
            const want = await canvasOf(there, which);
            // The picture redraws every second, the main window as it is next painted: the
            // change is given both to come.
            let got;
            for (let i = 0; i < 40; ++i) {
                got = await canvasOf(g, which);
                if (got.width === want.width && got.pixels.equals(want.pixels))
                    break;
                await new Promise(r => setTimeout(r, 100));
            }
            assert.deepEqual([got.width, got.height], [want.width, want.height], which + ' at ' + ratio);
            assert.ok(got.pixels.equals(want.pixels), which + ': not drawn whole at ' + ratio);
        }
        assert.deepEqual(there.errors, []);
    } finally {
        await there.close();
    }
}

// A game page with the picture shown beside the main window.
const withGame = (context, fn) => withGamePage(browser, context, async g => {
    await showPicture(g);
    await fn(g);
});

test('a pinch on a phone: the windows drawn again at the ratio of the closer look', () => withGame(phone, async g => {
    const before = await canvasOf(g, 'main');
    const cdp = await g.context.newCDPSession(g.page);
    // The page scaled to the phone's own pixels, as two fingers spread it.
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1.6 });
    assert.ok(await g.page.evaluate(() => visualViewport.scale) > 1);
    // A page opened at the ratio Qt then draws at: the phone's own 3.
    await sameAsOpenedThere(g, { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 3 });
    assert.ok((await canvasOf(g, 'main')).width > before.width);
}));

test('a phone turned sideways: the page fitted to its new shape and the windows drawn again at its scale', () => withGame(phone, async g => {
    const cdp = await g.context.newCDPSession(g.page);
    await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: 844, height: 390, deviceScaleFactor: 3, mobile: true, screenWidth: 844, screenHeight: 390,
        screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
    await g.page.waitForFunction(() => innerWidth > 1000);
    await sameAsOpenedThere(g, sideways);
}));

test('the page zoomed in a desktop browser: the windows drawn again at the zoom\'s ratio', () => withGame({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 }, async g => {
    const cdp = await g.context.newCDPSession(g.page);
    // Zoomed to 125 %: more device pixels to a page pixel, fewer page pixels across.
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 576, deviceScaleFactor: 1.25, mobile: false });
    await g.page.waitForFunction(() => devicePixelRatio === 1.25);
    await sameAsOpenedThere(g, { viewport: { width: 1024, height: 576 }, deviceScaleFactor: 1.25 });
}));
