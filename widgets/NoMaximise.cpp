// SPDX-License-Identifier: MIT
#include "NoMaximise.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

MaximiseRefuser::MaximiseRefuser(QWidget& window) : QObject(&window), window_(&window)
{
    window.installEventFilter(this);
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
    connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        // Asked for (Qt's own title bar asks before the compositor answers): the
        // answer may be any size, so the window must be able to take it.
        if (state == Qt::WindowMaximized && !relaxed_) {
            fixed_ = window_->maximumSize();
            relaxed_ = true;
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    });
}

void MaximiseRefuser::resized()
{
    if (!relaxed_ || !watched_)
        return;
    const bool maximised = watched_->windowStates() & Qt::WindowMaximized;
    if (maximised && window_->size() != fixed_) {
        // The compositor has answered: now asking back for the window's own size
        // reaches it; asked earlier, Qt would drop the request as nothing to change.
        QTimer::singleShot(0, this, [this] {
            if (watched_)
                watched_->setWindowStates(watched_->windowStates() & ~Qt::WindowMaximized);
        });
    } else if (!maximised && window_->size() == fixed_) {
        relaxed_ = false;
        window_->setMaximumSize(fixed_);
    }
}

void RefuseMaximise(QWidget& window)
{
    if (!window.findChild<MaximiseRefuser*>(QString(), Qt::FindDirectChildrenOnly))
        new MaximiseRefuser(window);
}

