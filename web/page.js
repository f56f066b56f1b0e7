// SPDX-License-Identifier: MIT
// The page around the game: the loading message with its progress, the start of the game's
// WebAssembly through Qt's loader, the closed page, the keys the browser must not take, the
// fit to a narrow screen and the offline copy.
'use strict';

(function () {
    const $ = id => document.getElementById(id);

    function show(id) {
        for (const other of ['loading', 'unsupported', 'failed'])
            $(other).hidden = other !== id;
        $('screen').hidden = id !== 'screen';
    }

    // The game ended by its own exit (the exit button answered «Да»): never a blank page.
    window.kronselClosed = function () {
        location.replace('closed.html');
    };

    function fail(reason) {
        $('failed-reason').textContent = reason ? ': ' + String(reason).replace(/[.\s]+$/, '') : '';
        show('failed');
    }

    // One formatter for all: each toLocaleString call would make its own.
    const inMegabytes = new Intl.NumberFormat('ru-RU', { minimumFractionDigits: 1, maximumFractionDigits: 1 });

    function megabytes(bytes) {
        return inMegabytes.format(bytes / 1e6);
    }

    // Compiled while it streams in where the browser can; else once it is all here (and so
    // too where the server does not send the application/wasm type, unless it is ours).
    function compile(response, ownType) {
        if (typeof WebAssembly.compileStreaming !== 'function')
            return response.arrayBuffer().then(bytes => WebAssembly.compile(bytes));
        if (ownType)
            return WebAssembly.compileStreaming(response);
        const copy = response.clone();
        return WebAssembly.compileStreaming(response).catch(async () => WebAssembly.compile(await copy.arrayBuffer()));
    }

    // kronsel.wasm is a few megabytes: fetched here, not by the loader, so that the bar can
    // follow it.
    async function compileGame() {
        const response = await fetch('kronsel.wasm');
        if (!response.ok)
            throw new Error('файл kronsel.wasm не загружен (' + response.status + ')');
        const bar = $('loading-bar');
        const text = $('loading-text');
        // A compressed transfer gives the compressed length: the bar then only shows motion.
        const length = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
        if (!length || !response.body) {
            bar.removeAttribute('value');
            return compile(response);
        }
        let loaded = 0;
        let done = false;
        bar.value = 0;
        // Written once a frame, not for each of the hundreds of pieces the download comes in:
        // the page's own work would hold up the game's compile.
        let shown = false;
        const show = () => {
            shown = false;
            if (done) {
                bar.value = 1;
                text.textContent = 'Игра запускается…';
                return;
            }
            bar.value = Math.min(loaded / length, 1);
            text.textContent = 'Игра загружается… ' + megabytes(loaded) + ' из ' + total + ' МБ';
        };
        const total = megabytes(length);
        const reader = response.body.getReader();
        const counted = new ReadableStream({
            async pull(controller) {
                const piece = await reader.read();
                if (piece.done) {
                    done = true;
                    show();
                    controller.close();
                    return;
                }
                loaded += piece.value.byteLength;
                if (!shown) {
                    shown = true;
                    requestAnimationFrame(show);
                }
                controller.enqueue(piece.value);
            },
        });
        return compile(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), true);
    }

    function loadScript(src) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = src;
            script.onload = resolve;
            script.onerror = () => reject(new Error('файл ' + src + ' не загружен'));
            document.head.appendChild(script);
        });
    }

    // Qt's windows live in its screen's shadow root: the right edge of the widest of them
    // that keeps its own size (one stretched over the whole screen tells nothing).
    function windowsRight() {
        const host = $('screen').querySelector('#qt-shadow-container');
        const root = host && host.shadowRoot;
        if (!root)
            return 0;
        let right = 0;
        for (const w of root.querySelectorAll('.qt-window')) {
            const stretched = w.offsetWidth === host.offsetWidth && w.offsetHeight === host.offsetHeight;
            if (w.style.display === 'none' || w.classList.contains('maximized') || stretched)
                continue;
            right = Math.max(right, w.offsetLeft + w.offsetWidth);
        }
        return right;
    }

    // On a screen narrower than the main window, or lower than the game's windows need, the
    // page is laid out larger and the browser shows it scaled down to the screen: taps and the
    // keyboard keep the coordinates Qt knows, and the windows are all seen at once. The main
    // window is 612 pixels wide, 620 with Qt's frame, and its shadow needs a few more; the
    // rules are 465 high with their frame, and so are the main window with the picture below
    // it. Decided before the game starts, so that it is first drawn at its scale, and again
    // when the phone is turned: the game then draws itself again at the new scale.
    const GameWidth = 628;
    const GameHeight = 480;
    let windowsWidth = 0;

    function setWidth() {
        const width = Math.max(GameWidth, Math.ceil(GameHeight * screen.width / screen.height), windowsWidth);
        const viewport = document.querySelector('meta[name=viewport]');
        const content = width > screen.width ? 'width=' + width : 'width=device-width, initial-scale=1';
        if (viewport.content !== content)
            viewport.content = content;
    }

    // Once the windows are there: wider than foreseen, the page follows them.
    function fitToScreen() {
        const right = windowsRight();
        if (!right)
            return false;
        if (right + 8 > Math.max(GameWidth, screen.width)) {
            windowsWidth = right + 8;
            setWidth();
        }
        return true;
    }

    // A turned phone: its screen's sides change places.
    let screenShape = '';
    addEventListener('resize', () => {
        const shape = screen.width + 'x' + screen.height;
        if (screenShape && shape !== screenShape)
            setWidth();
        screenShape = shape;
    });

    function fitWhenShown() {
        let frames = 0;
        const step = () => {
            if (!fitToScreen() && ++frames < 600)
                requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
    }

    // F1 is the game's rules and F2 its picture, never the browser's help or search. Stopped
    // on the way in (Qt lets no key it has seen travel on), which the game does not mind;
    // the text keys are left to the game itself.
    addEventListener('keydown', event => {
        if (event.key === 'F1' || event.key === 'F2')
            event.preventDefault();
    }, true);

    // Asked for once the game is running, so that the copy's download does not slow the
    // game's own.
    function keepOffline() {
        if (!('serviceWorker' in navigator))
            return;
        const register = () => navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {
            // Without it the game still runs; it only cannot start again offline.
        });
        if (navigator.serviceWorker.controller)
            register();
        else
            setTimeout(register, 1000);
    }

    async function start() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
            show('unsupported');
            return;
        }
        show('loading');
        screenShape = screen.width + 'x' + screen.height;
        setWidth();
        try {
            const module = compileGame();
            module.catch(() => {});
            await loadScript('qtloader.js');
            await loadScript('kronsel.js');
            if (typeof window.qtLoad !== 'function' || typeof window.kronsel_entry !== 'function')
                throw new Error('файлы игры повреждены');
            await window.qtLoad({
                qt: {
                    entryFunction: window.kronsel_entry,
                    containerElements: [$('screen')],
                    module: module,
                    onLoaded: () => {
                        show('screen');
                        fitWhenShown();
                        keepOffline();
                    },
                    onExit: exit => {
                        if (exit.crashed)
                            fail(exit.text ? 'ошибка «' + exit.text + '»' : '');
                        else
                            window.kronselClosed();
                    },
                },
            });
        } catch (error) {
            fail(error && error.message);
        }
    }

    start();
})();
