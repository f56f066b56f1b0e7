// SPDX-License-Identifier: MIT
#include "EditField.h"

#include <QFontMetrics>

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
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
                  - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return QRect(x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
}
