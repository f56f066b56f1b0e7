// SPDX-License-Identifier: MIT
// The time from opening the page to the first paint of its first window, for the game's
// site and for the yardstick's site (a minimal Qt for WebAssembly window in the same page),
// in headless Chromium from a local server, alternating, each run in a fresh browser
// context (nothing cached). Prints each run, the medians, the spread and the ratio.
//
// Usage: node bench/web/first_paint.js GAME_SITE YARDSTICK_SITE [RUNS]   (RUNS: 15 each)
'use strict';

const path = require('node:path');
const tests = path.join(__dirname, '..', '..', 'tests', 'web');
const { launch } = require(path.join(tests, 'lib', 'browser.js'));
const { serve } = require(path.join(tests, 'lib', 'server.js'));

// In the page, before anything of it runs: the moment Qt first puts a window's pixels on
// its canvas (Qt's wasm backing store draws with putImageData).
function watchFirstPaint() {
    // And when the program was compiled: what comes before is the download and compile,
    // what comes after is the program's own start.
    const compile = WebAssembly.compileStreaming;
    WebAssembly.compileStreaming = function (...args) {
        return compile.apply(this, args).then(module => {
            window.kronselCompiled = performance.now();
            return module;
        });
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (window.kronselFirstPaint === undefined && this.canvas.closest && this.canvas.classList.contains('qt-window-content'))
            window.kronselFirstPaint = performance.now();
        return put.apply(this, args);
    };
}

async function once(browser, url) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    try {
        await context.addInitScript(watchFirstPaint);
        const page = await context.newPage();
        await page.goto(url);
        // Asked from outside, in small steps: the page's policy allows no script from a string.
        for (const end = Date.now() + 120000; Date.now() < end;) {
            const at = await page.evaluate(() => [window.kronselFirstPaint, window.kronselCompiled]);
            if (at[0] !== undefined)
                return { paint: at[0], compiled: at[1] };
            await new Promise(r => setTimeout(r, 10));
        }
        throw new Error('no first paint at ' + url);
    } finally {
        await context.close();
    }
}

function stats(values) {
    const s = [...values].sort((a, b) => a - b);
    const at = q => s[Math.min(s.length - 1, Math.max(0, Math.round(q * (s.length - 1))))];
    return { median: at(0.5), q1: at(0.25), q3: at(0.75), min: s[0], max: s[s.length - 1] };
}

async function main() {
    const [gameSite, yardstickSite, runsText] = process.argv.slice(2);
    if (!gameSite || !yardstickSite) {
        console.error('usage: node bench/web/first_paint.js GAME_SITE YARDSTICK_SITE [RUNS]');
        process.exit(2);
    }
    const runs = Number(runsText) || 15;
    const game = await serve(gameSite);
    const yardstick = await serve(yardstickSite);
    const browser = await launch();
    const times = { game: [], yardstick: [] };
    const compiled = { game: [], yardstick: [] };
    try {
        // One of each first, not counted: the browser's own first start.
        await once(browser, game.url);
        await once(browser, yardstick.url);
        for (let i = 0; i < runs; ++i) {
            // Alternating, and which goes first alternating too.
            const order = i % 2 ? ['yardstick', 'game'] : ['game', 'yardstick'];
            for (const which of order) {
                const at = await once(browser, which === 'game' ? game.url : yardstick.url);
                times[which].push(at.paint);
                compiled[which].push(at.compiled);
            }
            console.log('run ' + (i + 1) + ': game ' + times.game[i].toFixed(0) + ' ms, yardstick ' + times.yardstick[i].toFixed(0) + ' ms');
        }
    } finally {
        await browser.close();
        await game.close();
        await yardstick.close();
    }
    const g = stats(times.game);
    const y = stats(times.yardstick);
    const ratios = stats(times.game.map((t, i) => t / times.yardstick[i]));
    const line = (name, s) => name + ': median ' + s.median.toFixed(0) + ' ms, quartiles ' + s.q1.toFixed(0) + '–' + s.q3.toFixed(0)
        + ', range ' + s.min.toFixed(0) + '–' + s.max.toFixed(0);
    console.log(line('game     ', g));
    console.log(line('yardstick', y));
    console.log('compiled (download and compile): game median ' + stats(compiled.game).median.toFixed(0)
        + ' ms, yardstick ' + stats(compiled.yardstick).median.toFixed(0) + ' ms; from there to the first paint: game '
        + stats(times.game.map((t, i) => t - compiled.game[i])).median.toFixed(0) + ' ms, yardstick '
        + stats(times.yardstick.map((t, i) => t - compiled.yardstick[i])).median.toFixed(0) + ' ms');
    console.log('ratio of the medians ' + (g.median / y.median).toFixed(3) + '; median of the paired ratios ' + ratios.median.toFixed(3)
        + ' (quartiles ' + ratios.q1.toFixed(3) + '–' + ratios.q3.toFixed(3) + ')');
}

main().catch(error => {
    console.error(error);
    process.exit(1);
});
