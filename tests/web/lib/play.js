// SPDX-License-Identifier: MIT
// A player at the keyboard and mouse: moves typed in every way the move field takes them,
// refused inputs among them, each checked against the tests' own account of the rules.
'use strict';

const assert = require('node:assert/strict');
const R = require('./rules.js');
const { compareGolden } = require('./images.js');

// A small seeded generator, so that a failing game can be played again (its seed is printed).
function generator(seed) {
    let s = seed >>> 0 || 1;
    const next = () => {
        s ^= s << 13; s >>>= 0;
        s ^= s >>> 17;
        s ^= s << 5; s >>>= 0;
        return s / 4294967296;
    };
    return { next, pick: list => list[Math.floor(next() * list.length)], chance: p => next() < p };
}

const Ways = ['enter', 'space', 'button', 'replaced', 'letter', 'backspace'];

// Types one move a way a player might, and makes it.
async function makeMove(g, text, way) {
    const [a, b] = text;
    const other = String((Number(b) + 3) % 10);
    switch (way) {
    case 'enter': await g.move(text, 'Enter'); break;
    case 'space': await g.move(text, 'Space'); break;
    case 'button':
        await g.type(text);
        await g.click('main', 'BitBtn4');
        break;
    // With two digits in the field the caret stands between them: a third digit replaces
    // the second.
    case 'replaced':
        await g.type(a + other + b);
        await g.press('Enter');
        break;
    // A letter never stays in the field.
    case 'letter':
        await g.type(a + 'ж' + b);
        await g.press('Enter');
        break;
    // A wrong first digit taken back. (With two digits in the field Backspace would take
    // the first: the caret stands between them.)
    case 'backspace':
        await g.type(other);
        await g.press('Backspace');
        await g.type(text);
        await g.press('Enter');
        break;
    default: throw new Error(way);
    }
}

// A refused input: its message must stand in the status bar and nothing else change.
async function refuse(g, model, rng, checkPicture) {
    const coloured = [];
    for (let p = 0; p < 10; ++p)
        for (let q = 0; q < 10; ++q)
            if (p !== q && model.board.at(p, q) >= R.CellGreen)
                coloured.push('' + p + q);
    const inputs = [
        { text: String(Math.floor(rng.next() * 10)), kind: 'count' },
        { text: '', kind: 'count' },
        { text: rng.pick(['44', '00', '77']), kind: 'connect' },
        { text: rng.pick(['12', '21', '91', '19', '89', '45']), kind: 'connect' },
    ];
    if (coloured.length)
        inputs.push({ text: rng.pick(coloured), kind: 'connect' });
    const input = rng.pick(inputs);
    const said = model.playerMove(input.text);
    assert.equal(said, input.kind === 'count' ? 'Ошибка ввода! Неверное количество точек!'
                                              : 'Ошибка ввода! Эти точки нельзя соединить!');
    await g.move(input.text, rng.pick(['Enter', 'Space']));
    if (checkPicture) {
        const problem = compareGolden(await g.shotOf('main', 'StatusBar1'), 'status-refused-' + input.kind);
        assert.equal(problem, null);
    }
    return input;
}

// Plays the model's game in the page until it ends, or for at most `moves` of the player.
async function play(g, model, rng, { moves = Infinity, refusals = 0.3, checkPictures = true } = {}) {
    const used = [];
    for (let n = 0; n < moves && !model.finished; ++n) {
        if (rng.chance(refusals))
            used.push((await refuse(g, model, rng, checkPictures && model.programMoves > 0)).text);
        const [p, q] = rng.pick(model.freeMoves());
        const text = rng.chance(0.5) ? '' + p + q : '' + q + p;
        const way = rng.pick(Ways);
        assert.equal(model.playerMove(text), null);
        await makeMove(g, text, way);
        used.push(text + ' ' + way);
    }
    return used;
}

module.exports = { generator, play, makeMove, refuse, Ways };
