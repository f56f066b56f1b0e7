// SPDX-License-Identifier: MIT
#include "EditField.h"

#include <QAccessible>
#include <QFontMetrics>

namespace {

// While a field takes the focus: the field, and whoever heard the events before.
QObject* taking = nullptr;
QAccessible::UpdateHandler before = nullptr;

void withoutCaretOfTheFieldTaking(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (event->object() == taking && (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged))
        return;
    if (before) {
        before(event);
        return;
    }
    // Qt's own way to the screen reader is the one taken without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(withoutCaretOfTheFieldTaking);
}

} // namespace

void EditField::focusInEvent(QFocusEvent* event)
{
    if (!QAccessible::isActive() || taking) {
        QLineEdit::focusInEvent(event);
        return;
    }
    taking = this;
    before = QAccessible::installUpdateHandler(withoutCaretOfTheFieldTaking);
    QLineEdit::focusInEvent(event);
    QAccessible::installUpdateHandler(before);
    before = nullptr;
    taking = nullptr;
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
