// SPDX-License-Identifier: MIT
// On a phone: the page scaled to the screen's width with the main window whole and no
// sideways scrolling, taps taken as clicks, and a tap on the move field giving the keyboard
// to the text element that brings up the phone's own keyboard; the picture below the main
// window, seen whole and covering none of it; held sideways, the page fitted to the
// screen's height, with the picture beside the main window and the rules whole.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');
const { launch, Phone: phone, PhoneSideways: sideways, withGamePage } = require('./lib/game.js');
const { forms } = require('./lib/forms.js');
const { compareGolden, cropPng, decodePng, encodePng } = require('./lib/images.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// The page's own size, as laid out, and how it is shown.
function pageView() {
    return { width: innerWidth, height: document.documentElement.scrollHeight, shownHeight: innerHeight,
             scrollWidth: document.documentElement.scrollWidth, scale: visualViewport.scale };
}

const inside = (inner, outer) => inner.x >= outer.x && inner.y >= outer.y
    && inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The picture whole on the page, below the main window and clear of it, left edges level.
async function pictureBelow(g) {
    const picture = await g.waitForWindow('picture');
    const main = await g.window('main');
    const view = await g.page.evaluate(pageView);
    assert.ok(inside(picture.frame, { x: 0, y: 0, width: view.width, height: view.height }),
              JSON.stringify({ picture: picture.frame, view }));
    assert.ok(!overlap(picture.frame, main.frame), JSON.stringify({ picture: picture.frame, main: main.frame }));
    assert.equal(picture.frame.x, main.frame.x);
    assert.equal(picture.frame.y, main.frame.y + main.frame.height);
    return { main, picture, view };
}

// What the player sees of the two windows' contents on the phone's screen, each where it
// stands, in a picture reaching from the main window's contents to the picture's: all else
// (the title bars, which the browser writes in the system's fonts, the frames and shadows,
// the page) left out as black.
function contentsOnScreen(screenshot, k, clients) {
    const shot = decodePng(screenshot);
    // Only whole pixels of each: at the phone's scale the edge pixels are blended with the
    // frame, whose shade follows which window is active.
    const px = r => ({ x: Math.ceil(r.x * k), y: Math.ceil(r.y * k), right: Math.floor((r.x + r.width) * k),
                       bottom: Math.floor((r.y + r.height) * k) });
    const parts = clients.map(px);
    const left = Math.min(...parts.map(r => r.x)), top = Math.min(...parts.map(r => r.y));
    const width = Math.max(...parts.map(r => r.right)) - left, height = Math.max(...parts.map(r => r.bottom)) - top;
    const out = { width, height, pixels: Buffer.alloc(width * height * 4) };
    for (let i = 3; i < out.pixels.length; i += 4)
        out.pixels[i] = 255;
    for (const r of parts)
        for (let y = r.y; y < r.bottom; ++y)
            shot.pixels.copy(out.pixels, ((y - top) * width + r.x - left) * 4, (y * shot.width + r.x) * 4, (y * shot.width + r.right) * 4);
    return encodePng(out);
}

// The element that has the keyboard, through Qt's shadow root.
function focused() {
    let e = document.activeElement;
    while (e && e.shadowRoot && e.shadowRoot.activeElement)
        e = e.shadowRoot.activeElement;
    return e && { tag: e.tagName, type: e.type, readOnly: !!e.readOnly, disabled: !!e.disabled,
                  qt: e['data-qinputcontext'] !== undefined };
}

test('a 390-pixel phone: the main window whole, taps play, the move field gets the keyboard', () => withGamePage(browser, phone, async g => {
    // The fit is made once the main window is shown.
    let view;
    for (let i = 0; i < 100; ++i) {
        view = await g.page.evaluate(() => ({
            layout: innerWidth, scroll: document.documentElement.scrollWidth,
            seen: visualViewport.width, scale: visualViewport.scale,
        }));
        if (view.layout > 390)
            break;
        await new Promise(r => setTimeout(r, 50));
    }
    const main = await g.window('main');
    // The window keeps its form's size: shrunk to the phone it would cut the form off.
    const form = forms.main.MainWindow;
    assert.deepEqual([main.client.width, main.client.height], [form.width, form.height]);
    const right = main.frame.x + main.frame.width;
    assert.ok(main.frame.x >= 0 && right <= view.layout, 'the main window reaches ' + right + ' of ' + view.layout);
    // All of the page's width is on the screen at once: nothing to scroll sideways to.
    assert.ok(view.scroll <= view.layout, JSON.stringify(view));
    assert.ok(Math.abs(view.seen - view.layout) < 1, JSON.stringify(view));
    assert.ok(Math.abs(view.layout * view.scale - 390) < 2, JSON.stringify(view));

    await g.tap('main', 'BitBtn2');
    // Drawn whole at the phone's scale, as a player sees it.
    // (Cut from the whole screen: the screen shows the page scaled, 3 pixels to a point.)
    const k = view.scale * phone.deviceScaleFactor;
    const screenshot = await g.page.screenshot({ animations: 'disabled' });
    const shown = cropPng(screenshot, Math.round(main.client.x * k), Math.round(main.client.y * k),
                          Math.round(main.client.width * k), Math.round(main.client.height * k));
    assert.equal(compareGolden(shown, 'phone-main-player-first'), null);
    await g.tap('main', 'Edit1');
    const input = await g.page.evaluate(focused);
    // Qt's own text element (its input context marks it), the one that takes the phone's
    // keyboard, and one that takes text.
    assert.equal(input.tag, 'INPUT', JSON.stringify(input));
    assert.ok(input.qt && input.type === 'text' && !input.readOnly && !input.disabled, JSON.stringify(input));
    await g.type('13');
    await g.tap('main', 'BitBtn4');
    const model = new R.Game(R.PlayerFirst);
    assert.equal(model.playerMove('13'), null);
    // What the taps did, as the log of the game started over (by a tap) shows.
    model.finishBeforeNewGame();
    await g.tap('main', 'BitBtn1');
    const saved = await g.nextDownload();
    assert.deepEqual(model.matchLog(R.SplitLog(saved.bytes).lines).problems, []);
}));

test('a 390-pixel phone: the rules whole, the picture below the main window, and a whole game played by taps', () => withGamePage(browser, phone, async g => {
    // The rules whole on the screen, over the main window, and closed by a tap.
    await g.tap('main', 'SpeedButton1');
    const rules = await g.waitForWindow('rules');
    const shown = await g.page.evaluate(pageView);
    assert.ok(inside(rules.frame, { x: 0, y: 0, width: shown.width, height: shown.shownHeight }),
              JSON.stringify({ rules: rules.frame, shown }));
    await g.tap('rules', 'BitBtn1');
    await g.waitForWindow('rules', false);
    await g.tap('main', 'BitBtn1');
    await g.tap('main', 'SpeedButton2');
    const placed = await pictureBelow(g);
    // Both on the phone's screen at once: nothing to scroll to.
    assert.ok(placed.picture.frame.y + placed.picture.frame.height <= placed.view.shownHeight, JSON.stringify(placed));
    const model = new R.Game(R.ProgramFirst);
    while (!model.finished) {
        const [p, q] = model.freeMoves()[0];
        assert.equal(model.playerMove('' + p + q), null);
        await g.tap('main', 'Edit1');
        await g.type('' + p + q);
        await g.tap('main', 'BitBtn4');
    }
    const saved = await g.nextDownload();
    assert.deepEqual(model.matchLog(R.SplitLog(saved.bytes).lines).problems, []);
    // The picture has drawn the last move (it redraws every second), still below the
    // main window after a whole game of taps.
    await new Promise(r => setTimeout(r, 1100));
    await g.settle();
    const end = await pictureBelow(g);
    const k = end.view.scale * phone.deviceScaleFactor;
    const screenshot = await g.page.screenshot({ animations: 'disabled', caret: 'initial' });
    assert.equal(compareGolden(contentsOnScreen(screenshot, k, [end.main.client, end.picture.client]),
                               'phone-finished-picture-below'), null);
}));

test('a phone held sideways: the page fitted to its height, the picture beside the main window and the rules whole', () => withGamePage(browser, sideways, async g => {
    await g.tap('main', 'SpeedButton2');
    const picture = await g.waitForWindow('picture');
    const main = await g.window('main');
    const view = await g.page.evaluate(pageView);
    // Laid out as high as the windows need, shown whole: nothing to scroll to.
    assert.ok(view.shownHeight >= 480 && view.height <= view.shownHeight && view.scrollWidth <= view.width,
              JSON.stringify(view));
    assert.ok(Math.abs(view.width * view.scale - 844) < 2, JSON.stringify(view));
    const page = { x: 0, y: 0, width: view.width, height: view.shownHeight };
    // Room beside the main window at that scale.
    assert.deepEqual([picture.frame.x, picture.frame.y], [main.frame.x + main.frame.width, main.frame.y]);
    assert.ok(inside(picture.frame, page) && !overlap(picture.frame, main.frame), JSON.stringify({ picture, main, view }));
    await g.tap('main', 'SpeedButton1');
    const rules = await g.waitForWindow('rules');
    assert.ok(inside(rules.frame, page), JSON.stringify({ rules: rules.frame, view }));
    await g.tap('rules', 'BitBtn1');
    await g.waitForWindow('rules', false);
    assert.equal((await g.window('main')).blocked, false);
}));

test('a phone turned upright with the picture beside the main window: the picture goes below it', () => withGamePage(browser, sideways, async g => {
    await g.tap('main', 'SpeedButton2');
    const beside = await g.waitForWindow('picture');
    const main = await g.window('main');
    assert.equal(beside.frame.x, main.frame.x + main.frame.width);
    const cdp = await g.context.newCDPSession(g.page);
    await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: 390, height: 844, deviceScaleFactor: 3, mobile: true, screenWidth: 390, screenHeight: 844,
        screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await g.page.waitForFunction(() => innerWidth < 700);
    for (let i = 0; i < 40 && (await g.window('picture')).frame.y === beside.frame.y; ++i)
        await new Promise(r => setTimeout(r, 50));
    await pictureBelow(g);
    // The keyboard stays with the main window: a game started with it.
    await g.press('Space');
    const saysStarted = await g.page.evaluate(() => document.getElementById('kronsel-announcements')?.textContent || '');
    assert.match(saysStarted, /Ход программы: 6 - 9$/);
}));
