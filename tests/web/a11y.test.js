// SPDX-License-Identifier: MIT
// What a screen reader finds in the page: the game's buttons, its two move fields and its
// log under their Russian names, in the browser's own accessibility tree, with nothing in
// English on the way, and a refused move's message readable.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { GamePage, launch } = require('./lib/game.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// Every node of the browser's accessibility tree that is not hidden: role, name, value.
async function tree(g) {
    const cdp = await g.context.newCDPSession(g.page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter(n => !n.ignored).map(n => ({
        role: n.role && n.role.value,
        name: (n.name && n.name.value) || '',
        value: (n.value && String(n.value.value)) || '',
        description: (n.description && n.description.value) || '',
    }));
}

test('buttons, move fields and the log reach the accessibility tree with Russian names only', async () => {
    const g = await GamePage.start(browser);
    try {
        await g.ready();
        let nodes = [];
        const want = ['Начать игру (прогр. ходит первой)', 'Начать игру (прогр. ходит второй)',
                      'Выйти (игра будет потеряна)', 'Походить', 'Ход игрока', 'Ход программы', 'Лог игры'];
        // Qt builds its elements once the window is shown: give it a moment.
        for (let i = 0; i < 100 && !want.every(w => nodes.some(n => n.name === w)); ++i) {
            await new Promise(r => setTimeout(r, 50));
            nodes = await tree(g);
        }
        const named = name => nodes.filter(n => n.name === name);
        for (const name of ['Начать игру (прогр. ходит первой)', 'Начать игру (прогр. ходит второй)',
                            'Выйти (игра будет потеряна)', 'Походить'])
            assert.ok(named(name).some(n => n.role === 'button'), 'no button «' + name + '»');
        for (const name of ['Ход игрока', 'Ход программы'])
            assert.ok(named(name).some(n => n.role === 'textbox'), 'no text field «' + name + '»');
        assert.ok(named('Лог игры').length, 'no log «Лог игры»');
        // A game begun and a refused move: the status bar's message is there to be read.
        await g.click('main', 'BitBtn2');
        await g.move('12');
        nodes = await tree(g);
        assert.ok(nodes.some(n => n.value === 'Ошибка ввода! Эти точки нельзя соединить!' || n.name === 'Ошибка ввода! Эти точки нельзя соединить!'),
                  'the refusal is not in the tree');
        const english = nodes.flatMap(n => [n.name, n.value, n.description])
            .filter(text => /[A-Za-z]{2,}/.test(text.replace(/\bF[12]\b/g, '')));
        assert.deepEqual(english, []);
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});
