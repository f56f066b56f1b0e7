// SPDX-License-Identifier: MIT
#include "EditField.h"

#include <QEvent>
#include <QFontMetrics>

// Lets QLineEdit do the work while flags record that the field is inside the user's own input or
// its own focus-in, for code called meanwhile to ask. The rest answers screen readers: where a
// character is drawn and how the text is spoken.
bool EditField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return QLineEdit::event(event);
    }
    // The former value is put back, not false, so an input event nested in another leaves the flag
    // set for the outer one.
    const bool outer = handlingInput_;
    handlingInput_ = true;
    const bool handled = QLineEdit::event(event);
    handlingInput_ = outer;
    return handled;
}

void EditField::focusInEvent(QFocusEvent* event)
{
    takingFocus_ = true;
    QLineEdit::focusInEvent(event);
    takingFocus_ = false;
}

QRect EditField::characterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the caret, which the field places itself, scrolled and aligned.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    // With the caret at position 2, offset 0 lands left of it by the width of the first two
    // characters.
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
                  - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return QRect(x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
}

QString EditField::spokenText() const
{
    return spokenForm_ && isReadOnly() && !text().isEmpty() ? spokenForm_(text()) : text();
}
