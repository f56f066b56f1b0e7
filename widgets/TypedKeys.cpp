// SPDX-License-Identifier: MIT
#include "widgets/TypedKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

bool TypedCharactersAsKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::InputMethod || !watched->isWidgetType())
        return false;
    const auto* input = static_cast<QInputMethodEvent*>(event);
    const QString text = input->commitString();
    if (text.size() != 1 || !input->preeditString().isEmpty() || input->replacementLength() != 0)
        return false;
    // Qt's key codes for characters are their capitals' code points (Key_Space, Key_1, Key_A).
    const int key = text.front().toUpper().unicode();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(watched, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(watched, &release);
    return true;
}

TypedCharactersAsKeys::TypedCharactersAsKeys(QObject& application)
    : QObject(&application)
{
    // Through a pointer: clazy 1.11 dies on installEventFilter called on a QObject reference.
    QObject* watched = &application;
    watched->installEventFilter(this);
}

void TypeCharactersAsKeys(QObject& application)
{
    new TypedCharactersAsKeys(application);
}
