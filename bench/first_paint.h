// SPDX-License-Identifier: MIT
// Ends the event loop right after the widget's first paint has been handled.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

class FirstPaintQuit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // exit(), not quit(): quit() would first try to close the windows.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

inline void QuitAfterFirstPaint(QWidget& window)
{
    window.installEventFilter(new FirstPaintQuit(&window));
}
