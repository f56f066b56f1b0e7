// SPDX-License-Identifier: MIT
// The three windows in the browser, pixel for pixel against the browser's own reference
// images (tests/web/golden/): the main window at start and after a whole game, the
// picture of the starting and of the full board, the rules window, as the desktop's
// reference images show them.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');
const { launch, withGamePage } = require('./lib/game.js');
const { compareGolden } = require('./lib/images.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

const withGame = fn => withGamePage(browser, { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 }, fn);

async function same(g, which, name) {
    assert.equal(compareGolden(await g.shot(which), name), null);
}

test('the main window at start, and the picture of the starting board', () => withGame(async g => {
    await same(g, 'main', 'main-startup');
    await g.press('F2');
    await g.waitForWindow('picture');
    await g.settle();
    await same(g, 'picture', 'picture-start');
}));

test('the rules window over the game', () => withGame(async g => {
    await g.press('F1');
    await g.waitForWindow('rules');
    await g.settle();
    await same(g, 'rules', 'rules');
}));

// The player always taking the first free connection: the games of the desktop's
// reference images.
async function playFirstFree(g, mode) {
    await g.click('main', mode === R.ProgramFirst ? 'BitBtn1' : 'BitBtn2');
    const model = new R.Game(mode);
    while (!model.finished) {
        const [p, q] = model.freeMoves()[0];
        assert.equal(model.playerMove('' + p + q), null);
        await g.move('' + p + q);
    }
    await g.nextDownload();
}

test('a whole game with the program first: the main window at its end', () => withGame(async g => {
    await playFirstFree(g, R.ProgramFirst);
    await same(g, 'main', 'main-finished');
}));

test('a whole game with the player first: the picture of the full board', () => withGame(async g => {
    await playFirstFree(g, R.PlayerFirst);
    await g.press('F2');
    await g.waitForWindow('picture');
    await g.settle();
    await same(g, 'picture', 'picture-full');
}));
