// SPDX-License-Identifier: MIT
// A window put on the screen as the user gets it, its frame, what a widget shows as plain
// pixels to compare or probe, and a check made while a modal window is open.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

// Shown and made the active window; false when it never became active.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// True once `window` itself is the active window. QTest::qWaitForWindowActive would be
// content as soon as the window it belongs to is active, since Qt counts a window as
// active while its owner is.
inline bool waitUntilActive(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// The widget rendered as it is on screen, one RGB pixel per device pixel.
inline QImage shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Empty when the window keeps the classic fixed frame: it cannot be resized, and it has a
// close button but no minimise or maximise button; otherwise what it has instead.
inline QString fixedFrameProblem(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    if (window.minimumSize() != window.maximumSize())
        return QStringLiteral("it can be resized");
    if (!flags.testFlag(Qt::WindowCloseButtonHint))
        return QStringLiteral("no close button");
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        return QStringLiteral("a minimise button");
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        return QStringLiteral("a maximise button");
    return {};
}

// Runs `check` from inside the next modal loop, on the window that loop shows, `delay`
// ms after this is made; then closes that window if `check` left it open, so a failed
// check never leaves the test waiting on a modal window. Nothing runs once this is gone.
class WhileModal : public QObject {
public:
    // `check` is taken as it is, not as a std::function: the analyser cannot follow a
    // temporary std::function's end and would report its memory as leaked at every caller.
    template <typename Check>
    explicit WhileModal(Check check, int delay = 0)
    {
        QTimer::singleShot(delay, this, [this, check = std::move(check)] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window)
                return;
            opened = window;
            check(*window);
            closedByCheck = !window->isVisible();
            if (window->isVisible())
                window->close();
        });
    }

    QWidget* opened = nullptr; // the modal window, once one was open
    bool closedByCheck = false; // `check` closed it itself
};

// What some window managers do to a new window: put it somewhere of their own choosing as
// it is first shown (metacity centres a window that belongs to another near its owner's
// top). Moves `window` to `corner` at its first exposure after this is made.
class MovedWhenFirstShown : public QObject {
public:
    MovedWhenFirstShown(QWidget& window, QPoint corner) : window_(window), corner_(corner)
    {
        qApp->installEventFilter(this);
    }

    bool moved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!moved && event->type() == QEvent::Expose && watched->isWindowType()
            && watched == window_.windowHandle() && window_.windowHandle()->isExposed()) {
            moved = true;
            window_.move(corner_);
        }
        return false;
    }

private:
    QWidget& window_;
    QPoint corner_;
};
