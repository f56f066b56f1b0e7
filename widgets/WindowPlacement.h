// SPDX-License-Identifier: MIT
// Placing a window against another one on real desktops: the window manager frames a
// window only after it is mapped, so its frame is known only once it is exposed; some
// window managers put a new window where they like (metacity centres a dialog at the top
// of its owner); and screens end, so a window placed beside another may need pulling
// back inside.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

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

// Where a window whose frame is `ownFrame` is seen whole beside `anchorFrame` in `area`
// without covering any of it, for a screen that may be too narrow for the two side by side
// (a phone): against the anchor's right edge, else its left edge, top edges level; else
// below the anchor, else above it, left edges level, pulled sideways into the area where it
// ends. Where none of them fits, below the anchor pulled the least way into the area.
QPoint BesideOrBelowCorner(const QRect& anchorFrame, QSize ownFrame, const QRect& area);

// How a window's frame corner is found from its anchor's frame and its own frame's size.
using CornerBeside = QPoint (*)(const QRect& anchorFrame, QSize ownFrame);

// The corner of a frame of `ownFrame` centred over `anchorFrame` by the outer sizes of both,
// halved toward zero as the integer division does; then moved the least way onto the
// screen where it would leave it (which, on a screen at the desktop's corner, is a
// negative left or top made 0), as window managers would push it anyway.
QPoint CentredOver(const QRect& anchorFrame, QSize ownFrame);

// After its window is shown, puts its frame where it belongs once the window manager has
// framed it, and again where the window manager moves it away, until it is found there.
// A child of that window; one per window.
class FramePlacer : public QObject {
    Q_OBJECT
public:
    // A window manager frames a new window and tells its frame's margins within moments of
    // its first exposure; until then a frame without margins is not taken for its own. Each
    // move is answered by the window manager only after a while, and the answers to two
    // moves may come after both: the frame is looked at once nothing has changed for a while.
    struct Timing {
        int margins; // ms after the first exposure that a frame without margins is taken
        int quiet; // ms without a move or resize before the frame is looked at
        int check; // ms between looks
        int giveUp; // ms: a window never exposed, or never left in peace
    };

    // The window's placer, made at the first call (the native window with it).
    static FramePlacer& of(QWidget& window);

    void arm(std::function<QPoint(QSize)> corner, Timing timing);
    void setTiming(Timing timing); // takes effect at once

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FramePlacer(QWidget& window);
    void putBack();

    QPointer<QWidget> window_;
    std::function<QPoint(QSize)> corner_;
    Timing timing_{0, 0, 0, 0};
    QElapsedTimer armed_;
    QElapsedTimer exposed_;
    QElapsedTimer changed_; // since the window last moved or was moved
    QTimer check_;
    int corrections_ = 0;
};

// Before `window` is next shown: its frame's corner goes to `corner(frame size)` as soon
// as the window manager has framed it, and back there if the window manager moves it away
// while `timing` lets it. Before it is framed, its frame is taken to be `guessedFrame`'s
// margins around it (the frame of a window the same window manager has dressed).
void PlaceWhenShown(QWidget& window, const QRect& guessedFrame, const QRect& guessedClient,
                    std::function<QPoint(QSize)> corner, FramePlacer::Timing timing);

// Shows `window` beside `anchor` (by `beside`) and brings it to the front; a window that
// is not shown yet is placed again once it is framed.
void ShowBeside(QWidget& window, const QWidget& anchor, FramePlacer::Timing timing,
                CornerBeside beside = &BesideCorner);
