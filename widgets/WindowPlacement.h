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

// Shows `window` beside `anchor`, top edges level: its frame's left edge against `anchor`'s
// right frame edge; where the screen's available area ends there, its right edge against
// `anchor`'s left one; where the area ends on both sides, the one of the two that moves the
// shorter way back inside. Always kept inside the screen it lands on. Brings it to
// the front if it is shown already. A window shown for the first time is placed again
// when it is first exposed, by its real frame.
void ShowBeside(QWidget& window, const QWidget& anchor);
