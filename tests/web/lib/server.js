// SPDX-License-Identifier: MIT
// A static server for the site on 127.0.0.1 and a free port, as any plain web host would
// serve it; it remembers every request and its status, so a test can tell that none failed.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

async function serve(siteRoot, options = {}) {
    const root = path.resolve(siteRoot);
    const requests = [];
    // Each request's answer, once its file has been read (or found missing).
    const answered = [];
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, 'http://127.0.0.1');
        let name = decodeURIComponent(url.pathname);
        if (name.endsWith('/'))
            name += 'index.html';
        const file = path.join(root, path.normalize(name));
        const record = { path: url.pathname, status: 0 };
        requests.push(record);
        let answer;
        answered.push(new Promise(resolve => { answer = resolve; }));
        if (!file.startsWith(root + path.sep) || req.method !== 'GET' && req.method !== 'HEAD') {
            record.status = 404;
            answer();
            res.writeHead(404).end();
            return;
        }
        fs.readFile(file, (error, data) => {
            if (error) {
                record.status = 404;
                answer();
                res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
                return;
            }
            record.status = 200;
            answer();
            const send = () => {
                res.writeHead(200, {
                    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                    'Content-Length': data.length,
                    'Cache-Control': 'no-cache',
                });
                res.end(req.method === 'HEAD' ? undefined : data);
            };
            // A slow connection for the loading message: the .wasm sent in slices, one
            // every 100 ms, so that it takes about options.slowWasm milliseconds.
            if (options.slowWasm && file.endsWith('.wasm') && req.method === 'GET') {
                res.writeHead(200, { 'Content-Type': types['.wasm'], 'Content-Length': data.length, 'Cache-Control': 'no-cache' });
                const slices = Math.max(1, Math.round(options.slowWasm / 100));
                const size = Math.ceil(data.length / slices);
                let offset = 0;
                const next = () => {
                    if (res.destroyed)
                        return;
                    res.write(data.subarray(offset, offset + size));
                    offset += size;
                    if (offset < data.length)
                        setTimeout(next, 100);
                    else
                        res.end();
                };
                next();
                return;
            }
            send();
        });
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return {
        url: 'http://127.0.0.1:' + port + '/',
        requests,
        // Once every request so far has its answer: one still being read (the offline
        // copy's download of the game, say) has not failed.
        failed: async () => {
            await Promise.all(answered);
            return requests.filter(r => r.status !== 200);
        },
        close: () => new Promise(resolve => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

module.exports = { serve };
