// SPDX-License-Identifier: MIT
// Placing a window against another one on real desktops: the window manager frames a
// window only after it is mapped, so its frame is known only once it is exposed; and
// screens end, so a window placed beside another may need pulling back inside.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner of `frame` moved the least distance that brings it inside `area`
// (to area's top-left corner on an axis where it is larger than area).
QPoint KeptInside(const QRect& frame, const QRect& area);

// Shows `window` with its frame's left edge against `anchor`'s right frame edge, top
// edges level, kept inside the available area of the screen it lands on; brings it to
// the front if it is shown already. A window shown for the first time is placed again
// when it is first exposed, by its real frame.
void ShowBeside(QWidget& window, const QWidget& anchor);
