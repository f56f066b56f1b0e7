// SPDX-License-Identifier: MIT
// Pictures of the game compared pixel for pixel with the browser's reference images in
// tests/web/golden/. KRONSEL_UPDATE_GOLDEN=1 writes the pictures taken as the new references
// (look at each before committing it); a mismatch leaves the picture taken and a map of the
// differing pixels in the system's temporary folder.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const goldenDir = path.join(__dirname, '..', 'golden');

// The RGBA pixels of an 8-bit RGB or RGBA PNG without interlacing, as Chromium writes them.
function decodePng(bytes) {
    if (bytes.readUInt32BE(0) !== 0x89504e47)
        throw new Error('not a PNG');
    let offset = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
                throw new Error('a PNG of a kind not read here: depth ' + depth + ', colour ' + colour);
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        } else if (type === 'IEND') {
            break;
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const out = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 0xff;
        }
        for (let x = 0; x < width; ++x) {
            for (let k = 0; k < 3; ++k)
                out[(y * width + x) * 4 + k] = line[x * channels + k];
            out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
        }
        previous = line;
    }
    return { width, height, pixels: out };
}

function encodePng(image) {
    const crc = buf => {
        let c = ~0;
        for (const byte of buf) {
            c ^= byte;
            for (let k = 0; k < 8; ++k)
                c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
        }
        return ~c >>> 0;
    };
    const chunk = (type, body) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(body.length, 0);
        head.write(type, 4, 'latin1');
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
        return Buffer.concat([head, body, tail]);
    };
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(image.width, 0);
    ihdr.writeUInt32BE(image.height, 4);
    ihdr[8] = 8;
    ihdr[9] = 6;
    const rows = [];
    for (let y = 0; y < image.height; ++y)
        rows.push(Buffer.from([0]), image.pixels.subarray(y * image.width * 4, (y + 1) * image.width * 4));
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                          chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}

// A rectangle of a picture, as PNG bytes.
function cropPng(png, x, y, width, height) {
    const image = decodePng(png);
    const out = { width, height, pixels: Buffer.alloc(width * height * 4) };
    for (let row = 0; row < height; ++row)
        image.pixels.copy(out.pixels, row * width * 4, ((y + row) * image.width + x) * 4, ((y + row) * image.width + x + width) * 4);
    return encodePng(out);
}

// How many pixels differ, and a picture of them (red where they do).
function difference(a, b) {
    if (a.width !== b.width || a.height !== b.height)
        return { count: -1, map: null };
    const map = { width: a.width, height: a.height, pixels: Buffer.alloc(a.pixels.length) };
    let count = 0;
    for (let i = 0; i < a.pixels.length; i += 4) {
        const same = a.pixels.compare(b.pixels, i, i + 4, i, i + 4) === 0;
        if (!same)
            ++count;
        map.pixels[i] = same ? a.pixels[i] >> 2 : 255;
        map.pixels[i + 1] = same ? a.pixels[i + 1] >> 2 : 0;
        map.pixels[i + 2] = same ? a.pixels[i + 2] >> 2 : 0;
        map.pixels[i + 3] = 255;
    }
    return { count, map };
}

// Compares a screenshot (PNG bytes) with the reference of that name; the reason when it
// differs, else null.
function compareGolden(png, name) {
    const file = path.join(goldenDir, name + '.png');
    const taken = decodePng(png);
    if (process.env.KRONSEL_UPDATE_GOLDEN === '1') {
        fs.mkdirSync(goldenDir, { recursive: true });
        fs.writeFileSync(file, encodePng(taken));
        return null;
    }
    if (!fs.existsSync(file))
        return 'no reference image ' + file + ' (KRONSEL_UPDATE_GOLDEN=1 writes it)';
    const want = decodePng(fs.readFileSync(file));
    const diff = difference(taken, want);
    if (diff.count === 0)
        return null;
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'kronsel-golden-'));
    fs.writeFileSync(path.join(out, name + '.png'), png);
    if (diff.map)
        fs.writeFileSync(path.join(out, name + '-diff.png'), encodePng(diff.map));
    return diff.count < 0
        ? name + ': ' + taken.width + '×' + taken.height + ', the reference ' + want.width + '×' + want.height + ' (taken: ' + out + ')'
        : name + ': ' + diff.count + ' pixels differ (taken and the difference: ' + out + ')';
}

module.exports = { decodePng, encodePng, cropPng, difference, compareGolden, goldenDir };
