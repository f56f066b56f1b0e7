// SPDX-License-Identifier: MIT
#include "EditField.h"

#include <QAccessible>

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
