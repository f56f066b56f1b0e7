// SPDX-License-Identifier: MIT
// On a phone: the page scaled to the screen's width with the main window whole and no
// sideways scrolling, taps taken as clicks, and a tap on the move field giving the keyboard
// to the text element that brings up the phone's own keyboard.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');
const { GamePage, launch } = require('./lib/game.js');
const { forms } = require('./lib/forms.js');
const { compareGolden, cropPng } = require('./lib/images.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

const phone = { viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 },
                deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The element that has the keyboard, through Qt's shadow root.
function focused() {
    let e = document.activeElement;
    while (e && e.shadowRoot && e.shadowRoot.activeElement)
        e = e.shadowRoot.activeElement;
    return e && { tag: e.tagName, type: e.type, readOnly: !!e.readOnly, disabled: !!e.disabled,
                  qt: e['data-qinputcontext'] !== undefined };
}

test('a 390-pixel phone: the main window whole, taps play, the move field gets the keyboard', async () => {
    const g = await GamePage.start(browser, { context: phone });
    try {
        await g.ready();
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
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});
