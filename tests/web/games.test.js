// SPDX-License-Identifier: MIT
// Whole games in the page, in both modes, typed as a player types them (refused inputs
// among the moves), and every log the game saves taken as a download and compared byte for
// byte with the log the rules make: the program's every move, the scoring, the texts, the
// Windows-1251 bytes with CR LF, and the names by the player's local hour and minute, a
// second log of the same minute numbered and never replacing the first.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('./lib/rules.js');
const { GamePage, launch } = require('./lib/game.js');
const { generator, play } = require('./lib/play.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser?.close(); });

// Far from the machine's own zone, so that a name by UTC or by the machine's time shows.
const zone = 'Asia/Vladivostok';

function clock(date) {
    const parts = new Intl.DateTimeFormat('en-GB', { timeZone: zone, hour: 'numeric', minute: 'numeric', hourCycle: 'h23' })
        .formatToParts(date);
    const get = type => Number(parts.find(p => p.type === type).value);
    return get('hour') + '_' + get('minute');
}

// The saves of one page: a name taken in this page is never taken again.
class Saves {
    constructor() { this.taken = new Set(); }
    // The name for a save made between the two moments, and the copy number it must carry.
    check(name, from, to) {
        const minutes = new Set();
        for (let t = from.getTime() - 1000; t <= to.getTime() + 1000; t += 1000)
            minutes.add(clock(new Date(t)));
        const m = /^GameLog_(\d+_\d+)(?:_(\d+))?\.txt$/.exec(name);
        assert.ok(m, 'the saved name ' + name);
        assert.ok(minutes.has(m[1]), name + ' is not named by the local time ' + [...minutes].join(' or '));
        const base = 'GameLog_' + m[1];
        let copy = 1;
        while (this.taken.has(copy === 1 ? base : base + '_' + copy))
            ++copy;
        const want = copy === 1 ? base + '.txt' : base + '_' + copy + '.txt';
        assert.equal(name, want);
        this.taken.add(copy === 1 ? base : base + '_' + copy);
    }
}

// The download that an action brings, checked as the save of the model's game.
async function expectSave(g, saves, model, action) {
    const from = new Date();
    await action();
    const got = await g.nextDownload();
    saves.check(got.name, from, new Date());
    const split = R.SplitLog(got.bytes);
    assert.deepEqual(split.problems, []);
    const match = model.matchLog(split.lines);
    assert.deepEqual(match.problems, [], 'the log ' + got.name);
    assert.ok(R.LogBytes(match.expected).equals(got.bytes), 'the bytes of ' + got.name);
    return got;
}

test('three games in one page: played out, started over, each log saved as the rules write it', async t => {
    const seed = Number(process.env.KRONSEL_TEST_SEED) || Date.now() % 1000000;
    t.diagnostic('seed ' + seed + ' (KRONSEL_TEST_SEED plays it again)');
    const rng = generator(seed);
    const g = await GamePage.start(browser, { context: { timezoneId: zone } });
    const saves = new Saves();
    try {
        await g.ready();
        // A move typed into the field before any game is started is no move: nothing
        // happens and nothing is saved.
        await g.click('main', 'Edit1');
        await g.move('13');

        // The program first, played to its end: the log comes when the 36th move is made.
        const first = new R.Game(R.ProgramFirst);
        await g.click('main', 'BitBtn1');
        assert.equal(first.lastProgramMove, '69');
        const last = rng.pick([0, 1]);
        await play(g, first, rng, { moves: 17 });
        await expectSave(g, saves, first, () => play(g, first, rng, { moves: 1, refusals: last }));
        assert.ok(first.finished);
        // After the end the move field takes no move.
        await g.move(first.freeMoves().length ? '01' : '01');
        assert.equal(first.playerMove('01'), 'ignored');

        // The player first. The finished game was saved at its end and is not saved again:
        // the next download is the one of the game started over below.
        const second = new R.Game(R.PlayerFirst);
        first.finishBeforeNewGame();
        assert.equal(first.savesDue, 1);
        await g.click('main', 'BitBtn2');
        await play(g, second, rng, { moves: 7 });
        // Started over half-way: the unfinished board is scored (no end line) and saved.
        second.finishBeforeNewGame();
        assert.ok(!second.entries.includes('Конец!!! Сделаны все возможные ходы'));
        const third = new R.Game(R.PlayerFirst);
        await expectSave(g, saves, second, () => g.click('main', 'BitBtn2'));
        await play(g, third, rng, { moves: 17 });
        await expectSave(g, saves, third, () => play(g, third, rng, { moves: 1 }));
        assert.ok(third.finished);
        assert.deepEqual(g.downloads, []);
        assert.deepEqual(g.errors, []);
    } catch (error) {
        throw await g.evidence(error);
    } finally {
        await g.close();
    }
});
