// SPDX-License-Identifier: MIT
// The keys and the windows inside the page: F1 the rules (modal over the game, Esc closes
// them), F2 the picture beside the main window, the keys the browser must leave to the
// game, and the exit: «Выйти» asks, «Нет» stays, «Да» leaves a Russian page with a way back.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');
const { launch, withGamePage } = require('./lib/game.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

const withGame = (fn, options = {}) => withGamePage(browser, options.context, fn);

test('F1 opens the rules over the game and Esc closes them; F2 shows the picture beside it', () => withGame(async g => {
    await g.watchKeys();
    await g.press('F1');
    const rules = await g.waitForWindow('rules');
    const main = await g.window('main');
    // Modal: the main window takes no input while the rules are open, and they lie over it.
    assert.equal(main.blocked, true);
    assert.ok(rules.z > main.z);
    assert.deepEqual((await g.keysSeen()).map(k => [k.key, k.stopped]), [['F1', true]]);
    await g.press('Escape');
    await g.waitForWindow('rules', false);
    assert.equal((await g.window('main')).blocked, false);
    await g.press('F2');
    const picture = await g.waitForWindow('picture');
    const after = await g.window('main');
    assert.ok(picture.frame.x >= after.frame.x + after.frame.width, 'the picture is not beside the main window');
    const keys = await g.keysSeen();
    assert.deepEqual(keys.map(k => k.key), ['Escape', 'F2']);
    assert.ok(keys.every(k => k.stopped), JSON.stringify(keys));
    // The move field still has the keyboard: a game started with the keys alone.
    await g.press('Tab');
    assert.deepEqual((await g.keysSeen()).map(k => [k.key, k.stopped]), [['Tab', true]]);
}));

test('in the move field Enter, Space, Backspace and Tab do the game\'s work and none of the browser\'s', () => withGame(async g => {
    await g.click('main', 'BitBtn2');
    await g.watchKeys();
    const url = g.page.url();
    const history = await g.page.evaluate(() => history.length);
    const model = new R.Game(R.PlayerFirst);
    for (const [typed, key] of [['13', 'Enter'], ['05', 'Space']]) {
        await g.move(typed, key);
        assert.equal(model.playerMove(typed), null);
    }
    await g.type('7');
    await g.press('Backspace');
    await g.move('28', 'Enter');
    assert.equal(model.playerMove('28'), null);
    const keys = await g.keysSeen();
    assert.deepEqual(keys.filter(k => !/^\d$/.test(k.key)).map(k => k.key), ['Enter', 'Space', 'Backspace', 'Enter']
        .map(k => k === 'Space' ? ' ' : k));
    // Each is stopped, but for Space: Qt takes typed characters, a space among them, from
    // its own hidden text element, so the space's way into that element is the game's.
    for (const k of keys.filter(k => !/^\d$/.test(k.key)))
        assert.ok(k.stopped || (k.key === ' ' && k.inGame), 'the browser kept ' + JSON.stringify(k));
    assert.equal(g.page.url(), url);
    assert.equal(await g.page.evaluate(() => history.length), history);
    assert.deepEqual(await g.page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    // What the keys did: the three moves, as the log of the game started over shows.
    model.finishBeforeNewGame();
    await g.click('main', 'BitBtn1');
    const saved = await g.nextDownload();
    const match = model.matchLog(R.SplitLog(saved.bytes).lines);
    assert.deepEqual(match.problems, []);
}));

test('«Выйти»: «Нет» keeps the game, «Да» leaves the closed page, and «Играть снова» starts anew', () => withGame(async g => {
    await g.click('main', 'BitBtn1');
    await g.click('main', 'BitBtn3');
    await g.waitForWindow('question');
    assert.equal((await g.window('main')).blocked, true);
    await g.press('Escape');
    await g.waitForWindow('question', false);
    // The game goes on: its next move is taken.
    const model = new R.Game(R.ProgramFirst);
    await g.click('main', 'Edit1');
    await g.move('13');
    assert.equal(model.playerMove('13'), null);
    await g.click('main', 'BitBtn3');
    await g.waitForWindow('question');
    // «Да» is the box's default button.
    await Promise.all([g.page.waitForURL(/closed\.html$/), g.page.keyboard.press('Enter')]);
    const closed = await g.page.evaluate(() => ({
        lang: document.documentElement.lang,
        heading: document.querySelector('h1').textContent,
        link: document.querySelector('a[href]').textContent,
        text: document.body.innerText,
    }));
    assert.equal(closed.lang, 'ru');
    assert.equal(closed.heading, 'Игра «Кронсель» закрыта');
    assert.equal(closed.link, 'Играть снова');
    assert.ok(!/[A-Za-z]{2,}/.test(closed.text), 'English on the closed page: ' + closed.text);
    await Promise.all([g.page.waitForURL(g.server.url), g.page.click('text=Играть снова')]);
    await g.ready();
    assert.deepEqual(await g.server.failed(), []);
}));

test('a browser window lower than the game: the page scrolls, and clicks on the scrolled page land where aimed', () => withGame(async g => {
    const scrollDown = async () => {
        await g.page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
        await g.settle();
        return g.page.evaluate(() => scrollY);
    };
    // The rules' button lies below the window's bottom until the page is scrolled to it.
    await g.press('F1');
    await g.waitForWindow('rules');
    const scrolled = await scrollDown();
    assert.ok(scrolled > 0);
    await g.click('rules', 'BitBtn1');
    await g.waitForWindow('rules', false);
    assert.equal(await g.page.evaluate(() => scrollY), scrolled);
    // A move made by clicks on the scrolled page.
    await g.page.evaluate(() => scrollTo(0, 0));
    await g.click('main', 'BitBtn2');
    await scrollDown();
    await g.click('main', 'Edit1');
    await g.type('13');
    await g.click('main', 'BitBtn4');
    assert.equal(await g.page.evaluate(() => scrollY), scrolled);
    const model = new R.Game(R.PlayerFirst);
    assert.equal(model.playerMove('13'), null);
    model.finishBeforeNewGame();
    await g.page.evaluate(() => scrollTo(0, 0));
    await g.click('main', 'BitBtn1');
    const saved = await g.nextDownload();
    assert.deepEqual(model.matchLog(R.SplitLog(saved.bytes).lines).problems, []);
}, { context: { viewport: { width: 1280, height: 400 }, deviceScaleFactor: 1 } }));
