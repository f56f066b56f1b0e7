// SPDX-License-Identifier: MIT
// The tests' own account of the rules, checked on boards worked out by hand before it is
// trusted to judge the browser's game.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');

test('the starting board: 36 free connections, sides and points with themselves', () => {
    const b = new R.Board();
    assert.equal(b.freeCount(), 36);
    for (let p = 0; p < 10; ++p) {
        assert.equal(b.at(p, p), R.CellSelf);
        for (let q = 0; q < 10; ++q)
            assert.equal(b.at(p, q), b.at(q, p));
    }
    for (const [p, q] of [[1, 2], [2, 1], [1, 9], [9, 1], [8, 9], [4, 5]])
        assert.equal(b.at(p, q), R.CellSide, p + '' + q);
    for (const [p, q] of [[0, 5], [5, 0], [1, 5], [1, 3], [0, 9]])
        assert.equal(b.at(p, q), R.CellFree, p + '' + q);
});

test('legal moves: the same point, a side or a coloured connection never', () => {
    const b = new R.Board();
    for (const m of ['44', '12', '21', '19', '91', '89', '00'])
        assert.equal(b.canConnect(Number(m[0]), Number(m[1])), false, m);
    assert.equal(b.canConnect(1, 0), true);
    b.connect(1, 0, R.CellBlue);
    assert.equal(b.at(0, 1), R.CellBlue);
    assert.equal(b.canConnect(1, 0), false);
    assert.equal(b.canConnect(0, 1), false);
    assert.equal(b.freeCount(), 35);
});

test('the program opens with 69 and answers 69 with 59', () => {
    const start = new R.Board();
    assert.deepEqual(R.ChooseProgramMove(start, R.CellGreen, R.CellBlue), [6, 9]);
    // Counts on the starting board: spokes 6, diagonals skipping one vertex 5, the rest 4.
    assert.equal(R.CountOpenTriangles(start, 0, 1, R.CellGreen), 6);
    assert.equal(R.CountOpenTriangles(start, 1, 3, R.CellGreen), 5);
    assert.equal(R.CountOpenTriangles(start, 1, 4, R.CellGreen), 4);
    const after = R.Board.of('g69');
    assert.equal(R.CountBegunTriangles(after, 2, 6, R.CellGreen), 1);
    assert.equal(R.CountOpenTriangles(after, 2, 6, R.CellBlue), 3);
    assert.equal(R.CountBegunTriangles(after, 1, 4, R.CellGreen), 0);
    assert.equal(R.CountOpenTriangles(after, 1, 4, R.CellBlue), 4);
    assert.deepEqual(R.ChooseProgramMove(after, R.CellBlue, R.CellGreen), [5, 9]);
});

test('the last free connection is taken whatever its score', () => {
    const b = new R.Board();
    const all = [];
    for (let p = 0; p < 10; ++p)
        for (let q = p + 1; q < 10; ++q)
            if (b.canConnect(p, q))
                all.push([p, q]);
    all.forEach(([p, q], i) => { if (p !== 0 || q !== 1) b.connect(p, q, i % 2 ? R.CellGreen : R.CellBlue); });
    assert.equal(b.freeCount(), 1);
    assert.deepEqual(R.ChooseProgramMove(b, R.CellGreen, R.CellBlue), [0, 1]);
});

test('scoring: program green with 2 triangles, player blue with 5, not all moves made', () => {
    // Green 013 and 035; blue the four triangles of 2,4,6,8 and 579.
    const b = R.Board.of('g01 g13 g03 g35 g05 b24 b26 b28 b46 b48 b68 b57 b79 b59');
    const s = R.ScoreGame(b, R.CellGreen, R.CellBlue, 7, 9);
    assert.deepEqual(s.lines, [
        'Треугольник 013 - зелёного цвета',
        'Треугольник 035 - зелёного цвета',
        'Треугольник 246 - синего цвета',
        'Треугольник 248 - синего цвета',
        'Треугольник 268 - синего цвета',
        'Треугольник 468 - синего цвета',
        'Треугольник 579 - синего цвета',
        'У программа получилось 2 треугольника зелёного цвета!',
        'У игрока получилось 5 треугольника синего цвета!',
        'Победила программа со счётом 5:2.',
    ]);
});

test('scoring: the player wins as green, a draw, and a side never closes a triangle', () => {
    // Program blue 013, 035, 046 and 079; player green 258. 1-5-9 is never counted: 9-1 is a side.
    const b = R.Board.of('b01 b13 b03 b35 b05 b04 b06 b46 b07 b79 b09 g25 g58 g28 g15 g59');
    const s = R.ScoreGame(b, R.CellBlue, R.CellGreen, 18, 18);
    assert.deepEqual(s.lines.slice(-4), [
        'Конец!!! Сделаны все возможные ходы',
        'У программа получилось 4 треугольника синего цвета!',
        'У игрока получилось 1 треугольника зелёного цвета!',
        'Победил игрок со счётом 4:1.',
    ]);
    assert.deepEqual(s.lines.slice(0, 5), [
        'Треугольник 013 - синего цвета',
        'Треугольник 035 - синего цвета',
        'Треугольник 046 - синего цвета',
        'Треугольник 079 - синего цвета',
        'Треугольник 258 - зелёного цвета',
    ]);
    const empty = R.ScoreGame(new R.Board(), R.CellGreen, R.CellBlue, 0, 0);
    assert.deepEqual(empty.lines, [
        'У программа получилось 0 треугольника зелёного цвета!',
        'У игрока получилось 0 треугольника синего цвета!',
        'Ничья! Счёт 0:0.',
    ]);
});

test('a whole game: start lines, 36 comments numbered in turn, then the score', () => {
    for (const mode of [R.ProgramFirst, R.PlayerFirst]) {
        const g = new R.Game(mode);
        while (!g.finished) {
            const [p, q] = g.freeMoves()[0];
            assert.equal(g.playerMove('' + q + p), null);
        }
        assert.equal(g.savesDue, 1);
        const comments = g.entries.filter(e => typeof e !== 'string');
        assert.deepEqual(comments.map(e => e.N), Array.from({ length: 36 }, (_, i) => i + 1));
        assert.deepEqual(comments.map(e => e.byProgram),
                         comments.map((_, i) => (i % 2 === 0) === (mode === R.ProgramFirst)));
        // The player's moves keep the typed order, the program's have the smaller point first.
        for (const c of comments)
            assert.equal(c.A < c.B, c.byProgram);
        assert.deepEqual(g.entries.slice(0, 3), R.StartLines(mode));
        assert.ok(g.entries.includes('Конец!!! Сделаны все возможные ходы'));
        assert.equal(g.playerMove('01'), 'ignored');
    }
    const g = new R.Game(R.ProgramFirst);
    assert.equal(g.lastProgramMove, '69');
    assert.equal(g.playerMove('5'), 'Ошибка ввода! Неверное количество точек!');
    assert.equal(g.playerMove('96'), 'Ошибка ввода! Эти точки нельзя соединить!');
    assert.equal(g.playerMove('12'), 'Ошибка ввода! Эти точки нельзя соединить!');
    assert.equal(g.entries.length, 4);
});

test('the log file: Windows-1251 with CR LF, the player-first line with a Latin c', () => {
    const line = 'Ход №1  Программа соединяет точки 6 и 9';
    const bytes = R.LogBytes([line]);
    assert.equal(bytes.length, 39 + 2);
    assert.deepEqual([...bytes.subarray(0, 5)], [0xd5, 0xee, 0xe4, 0x20, 0xb9]);
    assert.deepEqual([...bytes.subarray(-2)], [13, 10]);
    assert.equal(R.EncodeCp1251('зелёного')[3], 0xb8);
    assert.equal(R.EncodeCp1251(R.StartLines(R.PlayerFirst)[1])[17], 0x63);
    assert.deepEqual(R.SplitLog(bytes), { lines: [line], problems: [] });
    assert.notDeepEqual(R.SplitLog(Buffer.from('a\nb\r\n')).problems, []);
    assert.notDeepEqual(R.SplitLog(Buffer.from('a\r\nb')).problems, []);
});

test('the log check finds a wrong comment, a wrong number and a missing line', () => {
    const g = new R.Game(R.ProgramFirst);
    g.playerMove('13');
    const good = ['  --Начало игры!--', 'Программа играет зелёым цветом (начинает)',
                  'Игрок сражаеться синим цветом', 'Ход №1  Ход 6 - 9 по выводам программы является оптимальным',
                  'Ход №2  Игрок соединяет точки 1 и 3', g.matchLog([]).expected[5]];
    assert.deepEqual(g.matchLog(good).problems, []);
    assert.notDeepEqual(g.matchLog(good.map(l => l.replace('Ход №2', 'Ход №3'))).problems, []);
    assert.notDeepEqual(g.matchLog(good.map(l => l.replace('1 и 3', '3 и 1'))).problems, []);
    assert.notDeepEqual(g.matchLog(good.slice(0, 5)).problems, []);
});
