// SPDX-License-Identifier: MIT
// The game's page as a player meets it: its windows found by their captions inside Qt's
// screen, controls clicked or tapped where the forms put them, moves typed, the saved logs
// caught as downloads.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch, open } = require('./browser.js');
const { serve } = require('./server.js');
const { forms } = require('./forms.js');

const Titles = {
    main: 'Логическая игра "Кронсель" - версия 1',
    picture: 'Рисунок "Кронсель"',
    rules: 'Правила и управление игры "Кронсель"',
    question: 'Кронсель',
};

function site() {
    const dir = process.env.KRONSEL_SITE;
    if (!dir || !fs.existsSync(path.join(dir, 'index.html')))
        throw new Error('KRONSEL_SITE names no built site (run the tests with tests/web/run.sh)');
    return dir;
}

// In the page: every Qt window with its caption, whether shown and whether blocked by a
// modal one, its frame and its client area in page coordinates.
function listWindows() {
    const host = document.querySelector('#qt-shadow-container');
    const root = host && host.shadowRoot;
    if (!root)
        return [];
    const box = e => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    return [...root.querySelectorAll('.qt-window')].map(w => ({
        title: (w.querySelector('.window-name') || {}).textContent || '',
        visible: w.style.display !== 'none',
        blocked: w.classList.contains('blocked'),
        frame: box(w),
        client: box(w.querySelector('.qt-window-canvas-container') || w.querySelector('canvas')),
        z: Number(w.style.zIndex) || 0,
    }));
}

class GamePage {
    constructor(context, page, errors, server) {
        this.context = context;
        this.page = page;
        this.errors = errors;
        this.server = server;
        this.downloads = [];
        this.waiting = [];
        page.on('download', download => {
            const got = (async () => ({
                name: download.suggestedFilename(),
                bytes: fs.readFileSync(await download.path()),
                at: new Date(),
            }))();
            const waiter = this.waiting.shift();
            if (waiter)
                waiter(got);
            else
                this.downloads.push(got);
        });
    }

    // The site served from its own server and opened in a fresh context of the browser.
    static async start(browser, options = {}) {
        const server = options.server || await serve(options.siteDir || site(), options.serverOptions);
        const { context, page, errors } = await open(browser, null, options.context);
        const game = new GamePage(context, page, errors, server);
        if (options.goto !== false)
            await page.goto(server.url + (options.path || ''));
        return game;
    }

    // On a failure: a picture of the whole page, and where it is.
    async evidence(error) {
        try {
            const file = path.join(require('node:os').tmpdir(), 'kronsel-failed-' + process.pid + '-' + Date.now() + '.png');
            await this.page.screenshot({ path: file, fullPage: true });
            error.message += '\n(the page at the failure: ' + file + ')';
        } catch {
            // the page is gone: nothing to show
        }
        return error;
    }

    async close() {
        await this.context.close();
        if (this.server)
            await this.server.close();
    }

    async windows() {
        return this.page.evaluate(listWindows);
    }

    async window(which) {
        const title = Titles[which] || which;
        return (await this.windows()).find(w => w.title === title && w.visible);
    }

    // Waits until the window is shown (or, with shown false, gone).
    async waitForWindow(which, shown = true, timeout = 30000) {
        const title = Titles[which] || which;
        const end = Date.now() + timeout;
        for (;;) {
            const w = (await this.windows()).find(x => x.title === title && x.visible);
            if (!!w === shown)
                return w;
            // The page's own word that the game could not start ends the wait at once.
            const failed = await this.page.evaluate(() => {
                const notice = document.getElementById('failed');
                return notice && !notice.hidden ? notice.innerText : null;
            });
            if (failed)
                throw new Error('the game did not start: ' + failed);
            if (Date.now() > end)
                throw new Error('the window «' + title + '» was ' + (shown ? 'never shown' : 'not closed'));
            await new Promise(r => setTimeout(r, 50));
        }
    }

    // The game has drawn its main window and takes input.
    async ready() {
        await this.waitForWindow('main', true, 60000);
        await this.settle();
        return this;
    }

    // Two frames: whatever the last input changed has been painted.
    async settle() {
        try {
            await this.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
        } catch (error) {
            // The game left the page (its exit): nothing more to wait for.
            if (!/context was destroyed|navigation/i.test(error.message))
                throw error;
        }
    }

    // Every key pressed from now on, and whether the browser's own action for it was stopped
    // by the time the page had handled it.
    async watchKeys() {
        await this.page.evaluate(() => {
            window.kronselTestKeys = [];
            // On the way in, as Qt lets none travel on; read once every handler has run.
            addEventListener('keydown', event => {
                // Where the key went: Qt's own hidden text element (its input context marks
                // it), or elsewhere.
                const target = event.composedPath()[0];
                const inGame = !!(target && target.tagName === 'INPUT' && target['data-qinputcontext'] !== undefined);
                setTimeout(() => window.kronselTestKeys.push({ key: event.key, stopped: event.defaultPrevented, inGame }));
            }, true);
        });
    }

    async keysSeen() {
        return this.page.evaluate(() => window.kronselTestKeys.splice(0));
    }

    // A control's centre in page coordinates: its window's client area plus its place on
    // the form.
    async at(which, control, dx, dy) {
        const form = forms[which];
        const w = await this.window(which);
        if (!w)
            throw new Error('the window ' + which + ' is not shown');
        const r = form[control];
        if (!r)
            throw new Error('no control ' + control + ' on the ' + which + ' form');
        return { x: w.client.x + r.x + (dx ?? r.width / 2), y: w.client.y + r.y + (dy ?? r.height / 2) };
    }

    async click(which, control) {
        const p = await this.at(which, control);
        await this.page.mouse.click(p.x, p.y);
        await this.settle();
    }

    async tap(which, control) {
        const p = await this.at(which, control);
        await this.page.touchscreen.tap(p.x, p.y);
        await this.settle();
    }

    async press(key) {
        await this.page.keyboard.press(key);
        await this.settle();
    }

    async type(text) {
        await this.page.keyboard.type(text);
        await this.settle();
    }

    // A move typed into the move field and made with Enter (or Space).
    async move(text, key = 'Enter') {
        await this.type(text);
        await this.press(key);
    }

    // The next log the game offers as a download.
    nextDownload(timeout = 20000) {
        const queued = this.downloads.shift();
        if (queued)
            return queued;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error('no download came')), timeout);
            this.waiting.push(got => {
                clearTimeout(timer);
                resolve(got);
            });
        });
    }

    // A picture of one control of a window, as the player sees it.
    async shotOf(which, control) {
        const w = await this.window(which);
        const r = forms[which][control];
        return this.page.screenshot({ clip: { x: w.client.x + r.x, y: w.client.y + r.y, width: r.width, height: r.height },
                                      animations: 'disabled', caret: 'initial' });
    }

    // A picture of one window's client area, as the player sees it.
    async shot(which) {
        const w = await this.window(which);
        if (!w)
            throw new Error('the window ' + which + ' is not shown');
        return this.page.screenshot({ clip: w.client, animations: 'disabled', caret: 'initial' });
    }
}

// A phone held upright, and the same phone held sideways.
const Phone = { viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 },
                deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PhoneSideways = { ...Phone, viewport: { width: 844, height: 390 }, screen: { width: 844, height: 390 } };

// A game page opened in `context` and ready, given to `fn`; its console must stay clean. A
// failure carries a picture of the page, and the page goes in any case.
async function withGamePage(browser, context, fn) {
    const g = await GamePage.start(browser, { context });
    try {
        await g.ready();
        await fn(g);
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
}

module.exports = { GamePage, Titles, launch, site, listWindows, Phone, PhoneSideways, withGamePage };
