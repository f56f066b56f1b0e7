// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include <QAccessible>

void AnnounceAnew(QObject& notification)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(&notification, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

Announcer::Announcer(QWidget& window) : QLabel(&window)
{
    setObjectName(QStringLiteral("announcer"));
    setTextFormat(Qt::PlainText);
    hide(); // it has nothing to show: the texts it says are on the screen already
    // A zero timer fires when control is back in the event loop, after the action.
    turnOver_.setSingleShot(true);
    turnOver_.setInterval(0);
    connect(&turnOver_, &QTimer::timeout, this, &Announcer::announce);
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    pending_.append(text);
    turnOver_.start();
}

void Announcer::forget()
{
    pending_.clear();
    turnOver_.stop();
}

void Announcer::announce()
{
    if (pending_.isEmpty())
        return;
    // One line each, as the log shows them.
    const QString text = pending_.join(u'\n');
    pending_.clear();
    // The new name first, so that no reader keeps the old one when it reads the event.
    setText(text);
    AnnounceAnew(*this);
}
