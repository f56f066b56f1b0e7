// SPDX-License-Identifier: MIT
// Starts the installed Chromium through playwright-core (its own browser download is not
// used): the one named by KRONSEL_CHROMIUM, else chromium on the PATH.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

function findChromium() {
    const named = process.env.KRONSEL_CHROMIUM;
    if (named)
        return fs.existsSync(named) ? named : null;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    return null;
}

function options() {
    const executablePath = findChromium();
    if (!executablePath)
        throw new Error('no Chromium: install it (scripts/deps web) or set KRONSEL_CHROMIUM');
    // No calls home: this machine's network is closed, and a player's needs none either.
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--disable-features=Translate,MediaRouter'];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    return { executablePath, args, headless: true };
}

async function launch() {
    const { chromium } = require('playwright-core');
    return chromium.launch(options());
}

// A browser with a profile of its own on disk, as a player's is (a page can be installed
// only from such a one), removed again by the returned close().
async function launchWithProfile(contextOptions = {}) {
    const { chromium } = require('playwright-core');
    const os = require('node:os');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kronsel-profile-'));
    const context = await chromium.launchPersistentContext(dir, { ...options(), ...contextOptions });
    return {
        context,
        close: async () => {
            await context.close();
            fs.rmSync(dir, { recursive: true, force: true });
        },
    };
}

// A fresh context with the page's console watched: every error and uncaught exception.
async function open(browser, url, contextOptions = {}) {
    const context = await browser.newContext({ acceptDownloads: true, locale: 'ru-RU', ...contextOptions });
    const page = await context.newPage();
    const errors = [];
    page.on('console', message => {
        if (message.type() === 'error')
            errors.push('console: ' + message.text());
    });
    page.on('pageerror', error => errors.push('uncaught: ' + error.message));
    if (url)
        await page.goto(url);
    return { context, page, errors };
}

module.exports = { findChromium, launch, launchWithProfile, open };
