// SPDX-License-Identifier: MIT
// What a screen reader says while the keyboard stays where it is: texts that one action
// puts on the screen, said together once the action is over. A screen reader cuts off
// the last thing it said for the next one, so one at a time only the last would be heard.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QTimer>

// Tells screen readers to say a notification's name now, as a new message: whatever the
// focus, the platform's readers say it (a notification showing anew over AT-SPI, an alert
// over UIA). Nothing is sent while no screen reader listens.
void AnnounceAnew(QObject& notification);

// A label that is never shown: to screen readers a notification whose name is what was
// said last, shown anew at every announcement.
class Announcer : public QLabel {
    Q_OBJECT
public:
    explicit Announcer(QWidget& window);

    // Said, after whatever else is said by the same action, when it is over.
    void say(const QString& text);
    // What is not said yet is off the screen again: it is not said.
    void forget();

private:
    void announce();

    QStringList pending_;
    QTimer turnOver_;
};
