// SPDX-License-Identifier: MIT
// Where each control of the game's forms stands, read from the .ui files themselves: the
// forms have fixed geometry, so a test can click a control where a player would.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const uiDir = path.join(__dirname, '..', '..', '..', 'ui');

// Each named widget's rectangle in its window's client area: { x, y, width, height }.
// A child's geometry is in its parent's coordinates; the window's own x and y are its place
// on the screen and do not count.
function readForm(file) {
    const text = fs.readFileSync(path.join(uiDir, file), 'utf8');
    const rects = {};
    const stack = [];
    let property = null;
    const tag = /<(\/?)(widget|property|x|y|width|height)\b([^>]*?)(\/?)>([^<]*)/g;
    for (let m; (m = tag.exec(text));) {
        const [, closing, name, attrs, selfClosing, after] = m;
        if (name === 'widget') {
            if (closing) {
                stack.pop();
                continue;
            }
            const parent = stack[stack.length - 1];
            const widget = { name: /name="([^"]*)"/.exec(attrs)[1], parent, own: { x: 0, y: 0, width: 0, height: 0 } };
            rects[widget.name] = widget;
            if (!selfClosing)
                stack.push(widget);
        } else if (name === 'property') {
            property = closing || selfClosing ? null : (/name="([^"]*)"/.exec(attrs) || [])[1];
        } else if (!closing && property === 'geometry' && stack.length) {
            stack[stack.length - 1].own[name] = Number(after.trim());
        }
    }
    const result = {};
    for (const [name, widget] of Object.entries(rects)) {
        let x = 0;
        let y = 0;
        for (let w = widget; w.parent; w = w.parent) {
            x += w.own.x;
            y += w.own.y;
        }
        result[name] = { x, y, width: widget.own.width, height: widget.own.height };
    }
    return result;
}

const forms = {
    main: readForm('MainWindow.ui'),
    picture: readForm('PictureWindow.ui'),
    rules: readForm('RulesDialog.ui'),
};

module.exports = { readForm, forms };
