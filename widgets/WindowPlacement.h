// SPDX-License-Identifier: MIT
// Placing a window against another one on real desktops: the window manager frames a
// window only after it is mapped, so its frame is known only once it is exposed; some
// window managers put a new window where they like (metacity centres a dialog at the top
// of its owner); and screens end, so a window placed beside another may need pulling
// back inside.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// The top-left corner of `frame` moved the least distance that brings it inside `area`
// (to area's top-left corner on an axis where it is larger than area).
QPoint KeptInside(const QRect& frame, const QRect& area);

// The window's frame as the window system has it now. QWidget::frameGeometry() keeps the
// frame's margins from the window's last move, and some window managers tell them only
// after that move.
QRect FrameNow(const QWidget& window);

// The available area (without panels) of the screen that shows the most of `frame`.
QRect AreaHolding(const QRect& frame);

// Where a window whose frame is `ownFrame` goes beside `anchorFrame`, top edges level: its
// left edge against the anchor's right edge; where the screen's available area ends there,
// its right edge against the anchor's left one; where the area ends on both sides, the one
// of the two that moves the shorter way back inside. The screen is the one that holds the
// most of the anchor, so the window is not thrown onto another screen, and the corner is
// always inside it.
QPoint BesideCorner(const QRect& anchorFrame, QSize ownFrame);

// Before `window` is next shown: its frame's corner goes to `corner(frame size)` as soon
// as the window manager has framed it, and back there if the window manager moves it away
// within a second. Before it is framed, its frame is taken to be `guessedFrame`'s margins
// around it (the frame of a window the same window manager has dressed).
void PlaceWhenShown(QWidget& window, const QRect& guessedFrame, const QRect& guessedClient,
                    std::function<QPoint(QSize)> corner);

// Shows `window` beside `anchor` (BesideCorner) and brings it to the front; a window that
// is not shown yet is placed again once it is framed.
void ShowBeside(QWidget& window, const QWidget& anchor);
