// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

const QScreen* screenFor(const QRect& frame, const QWidget& window, const QWidget& anchor)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = anchor.screen();
    if (!screen)
        screen = window.screen();
    return screen;
}

// To the anchor's right, top edges level; where the screen ends there, to its left; where
// it ends on both sides, whichever of the two needs the shorter pull back onto it.
QPoint besideCorner(const QWidget& window, const QWidget& anchor, QSize ownFrame)
{
    const QRect anchorFrame = anchor.frameGeometry();
    const QRect right(QPoint(anchorFrame.left() + anchorFrame.width(), anchorFrame.top()), ownFrame);
    const QRect left(QPoint(anchorFrame.left() - ownFrame.width(), anchorFrame.top()), ownFrame);
    QPoint best = right.topLeft();
    int bestPull = -1;
    for (const QRect& frame : {right, left}) {
        const QScreen* screen = screenFor(frame, window, anchor);
        if (!screen)
            return best;
        const QPoint corner = KeptInside(frame, screen->availableGeometry());
        const int pull = std::abs(corner.x() - frame.left());
        if (pull == 0)
            return corner;
        if (bestPull < 0 || pull < bestPull) {
            best = corner;
            bestPull = pull;
        }
    }
    return best;
}

// Waits for the first exposure of a window shown for the first time and puts its frame,
// now known, where it belongs.
class PlaceWhenFramed : public QObject {
public:
    static constexpr QLatin1StringView Name{"placeWhenFramed"};

    PlaceWhenFramed(QWidget& window, const QWidget& anchor)
        : QObject(&window), window_(&window), anchor_(&anchor)
    {
        setObjectName(Name);
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            if (window_ && anchor_) {
                const QPoint corner = besideCorner(*window_, *anchor_, window_->frameGeometry().size());
                if (window_->frameGeometry().topLeft() != corner)
                    window_->move(corner);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPointer<const QWidget> anchor_;
};

} // namespace

QPoint KeptInside(const QRect& frame, const QRect& area)
{
    const auto axis = [](int start, int length, int areaStart, int areaLength) {
        if (length >= areaLength)
            return areaStart;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    return {axis(frame.left(), frame.width(), area.left(), area.width()),
            axis(frame.top(), frame.height(), area.top(), area.height())};
}

void ShowBeside(QWidget& window, const QWidget& anchor)
{
    if (window.isVisible()) { // framed already: its frame is right
        window.move(besideCorner(window, anchor, window.frameGeometry().size()));
        window.show();
        window.raise();
        return;
    }
    // Not framed yet: guess its frame from the anchor's, dressed by the same window
    // manager. Moved before it is mapped, the window manager puts the frame's corner
    // there; moved after mapping but before framing, Qt would take that corner for the
    // client's.
    const QSize guess = window.size() + (anchor.frameGeometry().size() - anchor.size());
    window.move(besideCorner(window, anchor, guess));
    window.winId(); // the native window, to watch for its first exposure
    if (!window.findChild<QObject*>(PlaceWhenFramed::Name, Qt::FindDirectChildrenOnly))
        new PlaceWhenFramed(window, anchor);
    window.show();
    window.raise();
}
