// SPDX-License-Identifier: MIT
// Work a window's first frame need not wait for, run as soon as that frame is painted.
#pragma once

#include <functional>

class QWidget;

// Runs `work` once, from the event loop, after the first paint of `window` (a top-level
// window) has been drawn and flushed to the screen. Filters installed later on the same
// window see the paint first.
void AfterFirstPaint(QWidget& window, std::function<void()> work);
