// SPDX-License-Identifier: MIT
#include "NoMaximise.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

MaximiseRefuser::MaximiseRefuser(QWidget& window)
    : QObject(&window), window_(&window), fixed_(window.maximumSize())
{
    window.installEventFilter(this);
}

bool MaximiseRefuser::unbounded() const
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool MaximiseRefuser::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        watch();
    else if (event->type() == QEvent::Resize)
        resized();
    return false;
}

void MaximiseRefuser::watch()
{
    QWindow* handle = window_->windowHandle();
    if (!handle || handle == watched_)
        return;
    watched_ = handle;
    if (unbounded()) {
        // Before the first configure: Qt would cut any size it is given to the maximum.
        handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        return;
    }
    connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        // Asked for (Qt's own title bar asks before the compositor answers): the
        // answer may be any size, so the window must be able to take it.
        if (state == Qt::WindowMaximized && !relaxed_) {
            relaxed_ = true;
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    });
}

void MaximiseRefuser::resized()
{
    if (!watched_ || (!relaxed_ && !unbounded()))
        return;
    const bool maximised = watched_->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (maximised && window_->size() != fixed_) {
        // The compositor has answered: now asking back for the window's own size
        // reaches it; asked earlier, Qt would drop the request as nothing to change.
        QTimer::singleShot(0, this, [this] {
            if (watched_)
                watched_->setWindowStates(watched_->windowStates() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        });
    } else if (!maximised && window_->size() != fixed_ && unbounded()) {
        // Not maximised, the size is the window's own choice: the form's.
        QTimer::singleShot(0, this, [this] {
            if (window_ && watched_ && !(watched_->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window_->resize(fixed_);
        });
    } else if (!maximised && window_->size() == fixed_ && relaxed_) {
        relaxed_ = false;
        window_->setMaximumSize(fixed_);
    }
}

void RefuseMaximise(QWidget& window)
{
    if (!window.findChild<MaximiseRefuser*>(QString(), Qt::FindDirectChildrenOnly))
        new MaximiseRefuser(window);
}

