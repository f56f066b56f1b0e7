// SPDX-License-Identifier: MIT
// The classic edit field: a line edit whose gaining of the keyboard a screen reader hears
// with the field's name.
#pragma once

#include <QLineEdit>

// A line edit moves its caret and selects its text while it takes the focus, before Qt
// tells of the focus. Screen readers (Orca) take that caret for the focus itself and then
// say nothing of the field; so the field keeps its caret and selection to itself while it
// takes the focus. A reader told of the focus reads both from the field.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Where the character at offset is drawn, in the field's coordinates; empty past the
    // text. For screen readers' highlight and mouse review.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
