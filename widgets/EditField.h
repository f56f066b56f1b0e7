// SPDX-License-Identifier: MIT
// The classic edit field: a line edit whose gaining of the keyboard a screen reader hears
// with the field's name.
#pragma once

#include <QLineEdit>

// A line edit moves its caret and selects its text while it takes the focus, before Qt
// tells of the focus, and it tells of its caret and text while it has no focus at all
// (cleared by the game, unselected on leaving). Screen readers (Orca) take such a caret
// for the focus itself and then say nothing of the field; so those events are not
// passed on (ClassicAccessibility). A reader told of the focus reads both from the field.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Where the character at offset is drawn, in the field's coordinates; empty past the
    // text. For screen readers' highlight and mouse review.
    QRect characterRect(int offset) const;
    // How a screen reader says the text of a read-only field, where that differs from how
    // it is shown: each shown character stands, in its order, among the spoken ones. Unset,
    // or while the field can be typed in, the text as shown.
    using SpokenForm = QString (*)(const QString& shown);
    void setSpokenForm(SpokenForm form) { spokenForm_ = form; }
    QString spokenText() const;
    // Inside its own focus-in: the focus is the field's, but Qt has not told of it yet.
    bool takingFocus() const { return takingFocus_; }
    // Inside the user's own key, mouse or input method event in the field.
    bool handlingInput() const { return handlingInput_; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool takingFocus_ = false;
    bool handlingInput_ = false;
    SpokenForm spokenForm_ = nullptr;
};
