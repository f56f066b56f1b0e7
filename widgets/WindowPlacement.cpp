// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int MaxCorrections = 2; // then the window manager is left to win

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// The screen that shows the most of `frame`; the primary one where none shows any of it.
const QScreen* screenHolding(const QRect& frame)
{
    const QScreen* best = nullptr;
    qint64 bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qint64 shown = overlap(frame, screen->geometry());
        if (shown > bestOverlap) {
            best = screen;
            bestOverlap = shown;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

// A window cannot place itself there: the compositor does.
bool compositorPlaces()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Puts a shown window's frame corner at `corner`, by the frame's margins as they are now.
void moveFrame(QWidget& window, QPoint corner)
{
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    window.setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window.size()));
}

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

QRect FrameNow(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible())
        return handle->frameGeometry();
    return window.frameGeometry();
}

QRect AreaHolding(const QRect& frame)
{
    const QScreen* screen = screenHolding(frame);
    return screen ? screen->availableGeometry() : QRect();
}

FramePlacer& FramePlacer::of(QWidget& window)
{
    if (auto* placer = window.findChild<FramePlacer*>(QString(), Qt::FindDirectChildrenOnly))
        return *placer;
    return *new FramePlacer(window);
}

FramePlacer::FramePlacer(QWidget& window) : QObject(&window), window_(&window)
{
    window.winId(); // the native window is the one exposed and moved
    window.windowHandle()->installEventFilter(this);
    connect(&check_, &QTimer::timeout, this, [this] { putBack(); });
}

void FramePlacer::arm(std::function<QPoint(QSize)> corner, Timing timing)
{
    corner_ = std::move(corner);
    corrections_ = 0;
    exposed_.invalidate();
    armed_.start();
    setTiming(timing);
    check_.start();
}

void FramePlacer::setTiming(Timing timing)
{
    timing_ = timing;
    check_.setInterval(timing.check);
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event)
{
    if (!check_.isActive())
        return false;
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        if (!exposed_.isValid())
            exposed_.start();
        changed_.start();
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        changed_.start();
    }
    return false;
}

void FramePlacer::putBack()
{
    if (!window_ || armed_.hasExpired(timing_.giveUp) || corrections_ >= MaxCorrections) {
        check_.stop();
        return;
    }
    if (!exposed_.isValid() || !window_->isVisible() || !changed_.hasExpired(timing_.quiet))
        return;
    if (window_->windowHandle()->frameMargins().isNull() && !exposed_.hasExpired(timing_.margins))
        return;
    const QRect frame = FrameNow(*window_);
    const QPoint wanted = corner_(frame.size());
    // Above scale 1 a frame of an odd number of device pixels lands within a logical
    // pixel of the corner asked for.
    const int slack = window_->devicePixelRatioF() > 1 ? 1 : 0;
    const QPoint miss = frame.topLeft() - wanted;
    if (std::abs(miss.x()) <= slack && std::abs(miss.y()) <= slack) {
        check_.stop(); // where it belongs, and the window manager is done with it
        return;
    }
    ++corrections_;
    moveFrame(*window_, wanted);
    changed_.start();
}

QPoint BesideCorner(const QRect& anchorFrame, QSize ownFrame)
{
    const QRect area = AreaHolding(anchorFrame);
    const QRect right(QPoint(anchorFrame.left() + anchorFrame.width(), anchorFrame.top()), ownFrame);
    if (area.isEmpty())
        return right.topLeft();
    const QRect left(QPoint(anchorFrame.left() - ownFrame.width(), anchorFrame.top()), ownFrame);
    const QPoint onRight = KeptInside(right, area);
    const QPoint onLeft = KeptInside(left, area);
    const int rightPull = std::abs(onRight.x() - right.left());
    const int leftPull = std::abs(onLeft.x() - left.left());
    return rightPull == 0 || rightPull <= leftPull ? onRight : onLeft;
}

QPoint BesideOrBelowCorner(const QRect& anchorFrame, QSize ownFrame, const QRect& area)
{
    const auto inside = [&area, ownFrame](QPoint corner) { return area.contains(QRect(corner, ownFrame)); };
    const int top = anchorFrame.top();
    for (const QPoint corner : {QPoint(anchorFrame.left() + anchorFrame.width(), top),
                                QPoint(anchorFrame.left() - ownFrame.width(), top)})
        if (inside(corner))
            return corner;
    // Below or above: the anchor's left edge, or as near it as the area lets.
    const int left = KeptInside(QRect(QPoint(anchorFrame.left(), area.top()), ownFrame), area).x();
    const QPoint below(left, anchorFrame.top() + anchorFrame.height());
    for (const QPoint corner : {below, QPoint(left, anchorFrame.top() - ownFrame.height())})
        if (inside(corner))
            return corner;
    return KeptInside(QRect(below, ownFrame), area);
}

QPoint CentredOver(const QRect& anchorFrame, QSize ownFrame)
{
    const QPoint centred(anchorFrame.left() + (anchorFrame.width() - ownFrame.width()) / 2,
                         anchorFrame.top() + (anchorFrame.height() - ownFrame.height()) / 2);
    const QRect area = AreaHolding(anchorFrame);
    if (area.isEmpty())
        return {std::max(centred.x(), 0), std::max(centred.y(), 0)};
    return KeptInside(QRect(centred, ownFrame), area);
}

void PlaceWhenShown(QWidget& window, const QRect& guessedFrame, const QRect& guessedClient,
                    std::function<QPoint(QSize)> corner, FramePlacer::Timing timing)
{
    window.winId(); // the native window, to watch for its first exposure
    if (!window.isVisible()) {
        // Its client where the guessed frame puts it: window managers that keep a new
        // window where it asks to be then frame it in the right place from the start.
        const QSize frameSize = window.size() + (guessedFrame.size() - guessedClient.size());
        const QPoint margins = guessedClient.topLeft() - guessedFrame.topLeft();
        window.setGeometry(QRect(corner(frameSize) + margins, window.size()));
    }
    if (compositorPlaces())
        return;
    FramePlacer::of(window).arm(std::move(corner), timing);
}

void ShowBeside(QWidget& window, const QWidget& anchor, FramePlacer::Timing timing, CornerBeside beside)
{
    const QPointer<const QWidget> owner(&anchor);
    const auto corner = [owner, beside](QSize frame) {
        return owner ? beside(FrameNow(*owner), frame) : QPoint();
    };
    if (window.isVisible()) { // framed already: its frame is right
        moveFrame(window, corner(FrameNow(window).size()));
    } else {
        // Not framed yet: dressed as the anchor is, by the same window manager.
        PlaceWhenShown(window, FrameNow(anchor), anchor.geometry(), corner, timing);
    }
    window.show();
    window.raise();
}
